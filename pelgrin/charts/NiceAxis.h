#pragma once

#include <string>

// Round tick values for a value axis: ticks at whole multiples of a step of 1, 2 or 5 times a
// power of ten, the axis running from the tick at or below the data to the tick at or above
// it, with no more ticks than the caller has room for, and labels with only the decimals the
// step needs. Plain arithmetic, no widgets.
class NiceAxis
{
public:
    struct Ticks
    {
        double min = 0;
        double max = 1;
        // 0 for a range too wide for round ticks: the axis keeps the data's ends.
        double step = 1;
        int count = 2;
        // Digits after the decimal point of every label; -1 for the general number form.
        int decimals = 0;

        // The printf form of a label, as the chart axes take it.
        std::string labelFormat() const;
        // The label of tick `index` (0 at min), as labelFormat() writes it.
        std::string label(int index) const;
        // The value of tick `index`.
        double value(int index) const;
    };

    // Ticks for an axis that must show [low, high], at most `mostTicks` of them (3 at the
    // fewest: two cannot both be round and hold a range across zero).
    // An empty or reversed range is widened about `low`; a range that is not finite gives
    // [0, 1].
    static Ticks fit(double low, double high, int mostTicks);

    // How many ticks fit along an axis `length` pixels long whose labels are `labelHeight`
    // pixels high: a line of space is left between neighbouring labels; 3 at the fewest.
    // Before the chart is laid out (no length yet) a usual count is given.
    static int mostTicksFor(double length, double labelHeight);
};
