#pragma once

#include "RomCode.h"

#include <optional>
#include <vector>

namespace rvsim {

// The bit-wise ROM search as a master runs it: at every bit all remaining devices send
// their bit and its complement, and where both values occur the master takes 0 first and
// returns to 1 on a later pass. ROMs come out in that order, least significant bit first.
class RomSearch
{
public:
    void restart();
    bool finished() const { return m_finished; }

    // The next ROM among `devices`, or nothing when the last one was already found.
    std::optional<Rom> next(const std::vector<Rom> &devices);

private:
    Rom m_last{};
    int m_lastDiscrepancy = 0;
    bool m_finished = false;
};

} // namespace rvsim
