#include "ConfigureMode.h"

#include "DeviceAddress.h"
#include "DeviceImage.h"

namespace tarnell {

namespace {

// A[0] from a 16-bit base, then A[1..4] each one step higher.
Table risingTable(const DeviceImage &image, CheckedMath &math, double scale)
{
    Table table{};
    table.at(0) = math.truncate(image.unsignedWord(address::TableAHigh) * scale);
    for (std::size_t k = 1; k < table.size(); ++k) {
        const int step = image.byte(address::TableASteps + static_cast<int>(k) - 1);
        table.at(k) = math.truncate(table.at(k - 1) + step * scale);
    }
    return table;
}

// table[4] from top, then table[3..0] each one step above the next; steps[k] is the step
// from entry k + 1 to entry k.
Table fallingTable(const DeviceImage &image, CheckedMath &math, double scale, double top, int steps)
{
    Table table{};
    table.at(4) = math.truncate(top);
    for (std::size_t k = 4; k-- > 0;) {
        const int step = image.byte(steps + static_cast<int>(k));
        table.at(k) = math.truncate(table.at(k + 1) + step * scale);
    }
    return table;
}

CurvePoints curvePoints(const DeviceImage &image, int first)
{
    return {image.byte(first), image.byte(first + 1), image.byte(first + 2)};
}

} // namespace

void runConfigure(TarnellRecord &record, GaugeState &state, CheckedMath &math)
{
    DeviceImage image(record);
    record.AccumulatedDischarge = image.unsignedWord(address::DischargeHigh) * 20;
    // n / 4096 with n below 65536 is exact in a float.
    record.Scale = static_cast<float>(image.unsignedWord(address::ScaleHigh) / 4096.0);
    const double scale = record.Scale;

    state.TableA = risingTable(image, math, scale);
    state.TableB = fallingTable(image, math, scale, 0.0, address::TableBSteps);
    state.TableC = fallingTable(image, math, scale, image.byte(address::TableCTop) * scale,
                                address::TableCSteps);
    state.CurveG = curvePoints(image, address::CurveGPoints);
    state.CurveH = curvePoints(image, address::CurveHPoints);
    state.ThresholdJ = image.byte(address::ThresholdJ);
    const int divisor = image.byte(address::SenseResistor);
    state.DivisorR = divisor == 0 ? 100 : divisor;
}

} // namespace tarnell
