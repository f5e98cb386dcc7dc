/*
 * Hands the arguments to DataMain and returns its exit code.
 */
#include "DataMain.h"

int main(int argc, char *argv[])
{
    return DataMain(argc, argv);
}
