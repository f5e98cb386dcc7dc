#include "MeterScale.h"

#include <utility>

MeterScale::MeterScale(MeterScaleKind kind, int divisions, int majorEvery,
                       std::vector<std::pair<int, std::string>> numbers,
                       std::array<std::string, 3> labels)
    : m_kind(kind), m_labels(std::move(labels))
{
    m_ticks.reserve(static_cast<std::size_t>(divisions) + 1);
    for (int i = 0; i <= divisions; ++i) {
        ScaleTick tick;
        tick.fraction = static_cast<double>(i) / divisions;
        tick.major = i % majorEvery == 0 || 2 * i == divisions;
        for (const auto &[index, text] : numbers) {
            if (index == i) {
                tick.text = text;
            }
        }
        m_ticks.push_back(std::move(tick));
    }
}

MeterScale MeterScale::of(MeterScaleKind kind)
{
    switch (kind) {
    case MeterScaleKind::Volt2:
        // 0.1 V divisions, numbers every half volt.
        return MeterScale(kind, 20, 5, {{5, "0.5"}, {15, "1.5"}}, {"0", "1.0", "2"});
    case MeterScaleKind::Volt5:
        // 0.1 V divisions, long ticks every half volt, numbers on whole volts.
        return MeterScale(kind, 50, 5, {{10, "1"}, {20, "2"}, {30, "3"}, {40, "4"}},
                          {"0", "2.5", "5"});
    case MeterScaleKind::CurrentPositive:
        return MeterScale(kind, 20, 5, {{5, "0.5"}, {15, "1.5"}}, {"0", "1", "2"});
    case MeterScaleKind::CurrentNegative:
        return MeterScale(kind, 20, 5, {{5, "-0.5"}, {15, "-1.5"}}, {"0", "-1", "-2"});
    case MeterScaleKind::Charge:
        // Eighths, long ticks on quarters.
        return MeterScale(kind, 8, 2, {{2, "1/4"}, {6, "3/4"}}, {"E", "1/2", "F"});
    case MeterScaleKind::Temperature:
        // 12.5 degree divisions, long ticks every 25 degrees, numbers at -50 and 50: the
        // wide end labels leave no room for -100 and 100 on a small face.
        return MeterScale(kind, 20, 2, {{6, "-50"}, {14, "50"}}, {"-125", "0", "125"});
    }
    return MeterScale(MeterScaleKind::Volt2, 20, 5, {}, {"0", "1.0", "2"});
}
