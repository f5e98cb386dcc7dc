/*
 * Builds the range_error message for a number that cannot be converted. The value is written by
 * std::to_chars in its shortest form, and both template and target name go through DeviceText
 * translation.
 */
#include "ConversionError.h"

#include "DeviceText.h"

#include <charconv>

namespace {

std::string valueText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

ConversionError::ConversionError(double value, const char *target)
    : std::range_error(DeviceText::arg(
          DeviceText::translate("ConversionError", "数値 %1 は%2に変換できません。"),
          {valueText(value), DeviceText::translate("ConversionError", target)}))
{
}
