/*
 * Entry point: passes the command line to StartMain and returns its result as the exit code.
 */
#include "StartMain.h"

int main(int argc, char *argv[])
{
    return StartMain(argc, argv);
}
