/*
 * Walks the ROM binary tree, one pass per call to next. It remembers the previous result and the
 * last bit where it took the 0 branch, so successive passes over the same answering ROMs return
 * each one once. Once finished, it returns nothing until restart.
 */
#include "RomSearch.h"

namespace rvsim {

void RomSearch::restart()
{
    m_last = {};
    m_lastDiscrepancy = 0;
    m_finished = false;
}

std::optional<Rom> RomSearch::next(const std::vector<Rom> &devices)
{
    if (m_finished || devices.empty()) {
        m_finished = true;
        return std::nullopt;
    }
    std::vector<bool> active(devices.size(), true);
    Rom found{};
    int lastZero = 0;
    for (int bit = 1; bit <= 64; ++bit) {
        // Wired-AND of the bit and of its complement over the devices still answering.
        bool anyOne = false;
        bool anyZero = false;
        for (std::size_t i = 0; i < devices.size(); ++i) {
            if (!active[i])
                continue;
            (romBit(devices[i], bit - 1) ? anyOne : anyZero) = true;
        }
        if (!anyOne && !anyZero) {
            // The devices on the chosen path left the bus between two passes.
            restart();
            m_finished = true;
            return std::nullopt;
        }
        bool direction = anyOne;
        if (anyOne && anyZero) {
            // Below the last branch point the previous path is repeated, at it the 1 branch is
            // taken, and above it the 0 branch is taken and remembered. Example: two ROMs that
            // first differ at bit 3 give the 0 branch and a last discrepancy of 3 on pass one.
            // Pass two takes the 1 branch with no new zero, which finishes the search.
            if (bit < m_lastDiscrepancy)
                direction = romBit(m_last, bit - 1);
            else
                direction = bit == m_lastDiscrepancy;
            if (!direction)
                lastZero = bit;
        }
        if (direction) {
            const auto index = static_cast<std::size_t>((bit - 1) / 8);
            found.at(index) = static_cast<std::uint8_t>(found.at(index) | (1u << ((bit - 1) % 8)));
        }
        for (std::size_t i = 0; i < devices.size(); ++i)
            active[i] = active[i] && romBit(devices[i], bit - 1) == direction;
    }
    m_last = found;
    m_lastDiscrepancy = lastZero;
    m_finished = lastZero == 0;
    return found;
}

} // namespace rvsim
