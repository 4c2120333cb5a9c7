// MOUSE MOVE's divisor from WIN.INI's MouseSpeed.
#pragma once
#include <cstdint>
#include <string_view>

namespace tavrin {

// The value as GetProfileInt reads it: leading blanks, an optional '-', decimal digits, the
// rest ignored; no digits is 0. Values beyond 32 bits saturate.
std::int32_t ProfileIntOf(std::string_view text);

// 2 x speed; 1 for a speed of 0 or less, so that a negative speed cannot send the pointer
// away from the target and 32768 cannot wrap to a division by zero.
inline std::int64_t MouseSpeedDivisor(std::int32_t speed) {
    return speed <= 0 ? 1 : 2 * std::int64_t{speed};
}

} // namespace tavrin
