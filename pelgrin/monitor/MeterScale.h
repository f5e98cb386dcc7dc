#pragma once

#include <array>
#include <string>
#include <vector>

// The scales a measurement meter can show. The current meter swaps between its two
// scales with the sign of the current; the voltage meter with the range buttons.
enum class MeterScaleKind
{
    Volt2,
    Volt5,
    CurrentPositive,
    CurrentNegative,
    Charge,
    Temperature,
};

struct ScaleTick
{
    double fraction = 0.0;
    bool major = false;
    // Number printed on the face beside the tick; empty for most ticks and for the
    // three positions that carry the scale labels.
    std::string text;
};

// Ticks and numbers of one meter face, plus the texts of its three scale labels
// (left end, middle, right end), which sit where the face leaves room for them.
class MeterScale
{
public:
    static MeterScale of(MeterScaleKind kind);

    MeterScaleKind kind() const { return m_kind; }
    const std::vector<ScaleTick> &ticks() const { return m_ticks; }
    const std::array<std::string, 3> &labels() const { return m_labels; }

private:
    MeterScale(MeterScaleKind kind, int divisions, int majorEvery,
               std::vector<std::pair<int, std::string>> numbers, std::array<std::string, 3> labels);

    MeterScaleKind m_kind;
    std::vector<ScaleTick> m_ticks;
    std::array<std::string, 3> m_labels;
};
