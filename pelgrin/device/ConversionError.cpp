#include "ConversionError.h"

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
    : std::range_error("数値 " + valueText(value) + " は" + target + "に変換できません。")
{
}
