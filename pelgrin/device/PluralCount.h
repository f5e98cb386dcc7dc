#pragma once

#include <climits>
#include <type_traits>

// The count Qt's plural forms choose the wording by (tr(text, nullptr, n)) is an int: a count
// past its range still reads as many, and a negative one as none.
template <typename Count> int pluralCount(Count count)
{
    static_assert(std::is_integral_v<Count>);
    if constexpr (std::is_signed_v<Count>) {
        if (count < 0)
            return 0;
    }
    return static_cast<unsigned long long>(count) > static_cast<unsigned long long>(INT_MAX)
               ? INT_MAX
               : static_cast<int>(count);
}
