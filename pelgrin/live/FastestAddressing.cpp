#include "FastestAddressing.h"

namespace FastestAddressing {

bool skipRom(const RomList &found)
{
    // Record 0 is unused; a search that found nothing leaves an all-zero record 1.
    return FoundAnything(found) && found.size() == 2;
}

} // namespace FastestAddressing
