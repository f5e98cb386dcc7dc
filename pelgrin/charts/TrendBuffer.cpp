/*
 * Keeps a fixed 500-slot history. shiftIn() drops slot 1 and adds at 500, and fill() sets every
 * slot, so empty slots only lie before filled ones. filledCount() counts from the first filled
 * slot to the end.
 */
#include "TrendBuffer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

void TrendBuffer::shiftIn(double sample)
{
    std::move(m_slots.begin() + 1, m_slots.end(), m_slots.begin());
    m_slots.back() = Slot{Slot::Kind::Floating, sample};
}

void TrendBuffer::fill(int value)
{
    m_slots.fill(Slot{Slot::Kind::Integer, static_cast<double>(value)});
}

const TrendBuffer::Slot &TrendBuffer::slot(int row) const
{
    if (row < 1 || row > Slots)
        throw std::out_of_range("trend slot " + std::to_string(row) + " outside 1..500");
    return m_slots[static_cast<std::size_t>(row - 1)];
}

int TrendBuffer::filledCount() const
{
    const auto firstFilled =
        std::find_if(m_slots.begin(), m_slots.end(), [](const Slot &s) { return !s.isEmpty(); });
    return static_cast<int>(m_slots.end() - firstFilled);
}
