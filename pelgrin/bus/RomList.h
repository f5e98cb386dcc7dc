#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

// Eight ROM bytes in the order the adapter delivers them; element 0 is the family code.
using RomRecord = std::array<std::uint16_t, 8>;

// A found-ROM list: indices 1..n hold the records found; index 0 is present and unused.
// When nothing was found it holds indices 0..1 with an all-zero record 1.
using RomList = std::vector<RomRecord>;

// Eight bytes read by a Read ROM command.
using ByteBlock = std::array<std::uint8_t, 8>;

// Sixteen upper-case hexadecimal digits, element 7 first.
QString RomText(const RomRecord &rom);
QString ByteBlockText(const ByteBlock &block);

// True when the list's record 1 carries a family code, i.e. the search found something.
bool FoundAnything(const RomList &list);

// The positions in a found-ROM list of the battery monitors on it, in the order found: the
// device numbers 1..8 that transactions select by. The table has room for eight monitors;
// any further ones are left out.
std::vector<std::uint16_t> MonitorPositions(const RomList &list);
