/*
 * Builds out_of_range messages for bad indices, either from ready text or from a table name, the
 * rejected index and the last valid index filled into a translated template.
 */
#include "DeviceIndexError.h"

#include "DeviceText.h"

namespace {

std::string tableMessage(std::string_view table, std::int64_t index, std::int64_t last)
{
    // For a 257-entry table the last valid index is 256, so index 300 is reported against the
    // range 0 to 256.
    return DeviceText::arg(
        DeviceText::translate("DeviceIndexError",
                              "内部エラー: %1(%2) は範囲外です（有効な添字は 0〜%3）。"),
        {std::string(table), std::to_string(index), std::to_string(last)});
}

} // namespace

DeviceIndexError::DeviceIndexError(const std::string &message) : std::out_of_range(message) {}

DeviceIndexError::DeviceIndexError(std::string_view table, std::int64_t index, std::int64_t last)
    : std::out_of_range(tableMessage(table, index, last))
{
}
