// Conversion of a double to a 32-bit integer by truncation toward zero.
#pragma once

#include <cstdint>

// Values beyond the 32-bit range saturate and NaN gives 0, where a plain
// cast would be undefined; only positions of a broken mesh come near that.
inline std::int32_t TruncToInt32(double value)
{
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    if (!(value == value)) return 0;
    return static_cast<std::int32_t>(value);
}
