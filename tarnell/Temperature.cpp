/*
 * Splits the temperature register into eighths of a degree and a ten-degree segment, which picks
 * the pair of table entries to interpolate between.
 */
#include "Temperature.h"

#include "DeviceAddress.h"
#include "Interpolation.h"

namespace tarnell {

Temperature Temperature::fromImage(const DeviceImage &image)
{
    Temperature temperature;
    // Example: bytes 0x19 and 0x00 give 6400, which shifts to 200 eighths (25 C) and falls in
    // segment 3.
    temperature.eighths = image.signedWord(address::TemperatureHigh) >> 5;
    temperature.degrees = image.signedByte(address::TemperatureHigh);
    while (temperature.segment < 4 && temperature.degrees >= 10 * temperature.segment) {
        ++temperature.segment;
    }
    return temperature;
}

std::int64_t Temperature::levelOf(const Table &table) const
{
    const auto s = static_cast<std::size_t>(segment);
    return InterpolateSegment(table.at(s - 1), table.at(s), eighths, 10 * segment);
}

} // namespace tarnell
