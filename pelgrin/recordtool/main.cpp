/*
 * Hands the arguments to RecordMain and returns its result as the exit code.
 */
#include "RecordMain.h"

int main(int argc, char *argv[])
{
    return RecordMain(argc, argv);
}
