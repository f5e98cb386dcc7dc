/* Compiled as C: the public header must stay usable from C callers. */
#include "tarnell2_1.h"

int tarnellElementsSeenFromC(void)
{
    return (int)(sizeof(TarnellRecord) / sizeof(int32_t));
}

int tarnellDeviceOffsetSeenFromC(void)
{
    return (int)offsetof(TarnellRecord, Device);
}
