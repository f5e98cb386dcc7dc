#pragma once

#include <cstdint>

namespace tarnell {

// Conversions into the record's 32-bit elements. A value that does not fit marks the
// call as refused instead of wrapping or invoking undefined behaviour; the caller then
// discards everything the call computed.
class CheckedMath
{
public:
    std::int32_t narrow(std::int64_t value);
    // Truncation toward zero; NaN and values outside the 32-bit range are refused.
    std::int32_t truncate(double value);
    float toFloat(double value);

    void refuse() { m_refused = true; }
    bool refused() const { return m_refused; }

private:
    bool m_refused = false;
};

} // namespace tarnell
