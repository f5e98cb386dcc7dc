#pragma once

#include <array>
#include <cstddef>

// One series of a trend chart: slots 1 (oldest) to 500 (newest). A slot is empty until a
// sample reaches it, holds an integer after the chart history was cleared, or a sample.
class TrendBuffer
{
public:
    static constexpr int Slots = 500;

    struct Slot
    {
        enum class Kind
        {
            Empty,
            Integer,
            Floating
        };
        Kind kind = Kind::Empty;
        double value = 0.0;

        bool isEmpty() const { return kind == Kind::Empty; }
    };

    // Every slot moves one place towards slot 1; the oldest leaves, the sample enters at 500.
    void shiftIn(double sample);
    // Every slot holds the integer.
    void fill(int value);
    // Slot 1..500; any other number throws std::out_of_range.
    const Slot &slot(int row) const;
    // Filled slots, counted from the newest back to the first empty one.
    int filledCount() const;

private:
    std::array<Slot, Slots> m_slots{};
};
