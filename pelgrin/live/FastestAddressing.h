#pragma once

#include "RomList.h"

// How the fastest mode addresses the device, for the window and the recorder alike.
namespace FastestAddressing {

// In the fastest mode a Match ROM's eight ROM bytes are most of a read's time on the bus;
// Skip ROM leaves them out and nearly doubles the rate. But Skip ROM speaks to every device
// on the bus at once: with two or more, they would all answer the same read and garble it.
// So the fastest mode skips the ROM only when the search found exactly one device, and
// otherwise keeps addressing the chosen device by its ROM.
bool skipRom(const RomList &found);

} // namespace FastestAddressing
