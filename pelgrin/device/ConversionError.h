#pragma once

#include <stdexcept>
#include <string>

// A number that cannot be converted to the integer a register or a code needs (out of range,
// infinite or not a number). Raised instead of letting the conversion produce garbage.
class ConversionError : public std::range_error
{
public:
    ConversionError(double value, const char *target);
};
