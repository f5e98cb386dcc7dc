#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A table index, device selection or address outside its range: a programming error that the
// caller sees as an exception (with a message it can show), never as a stray memory access.
class DeviceIndexError : public std::out_of_range
{
public:
    explicit DeviceIndexError(const std::string &message);
    DeviceIndexError(std::string_view table, std::int64_t index, std::int64_t last);
};
