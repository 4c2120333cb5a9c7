/*
 * Converts the start of a text to a 32-bit integer in one pass.
 */
#include "commands/input_mouse_speed.h"

#include <limits>

namespace tavrin {

std::int32_t ProfileIntOf(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    std::int64_t value = 0;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping at each digit keeps the next multiplication inside 64 bits however many digits
        // follow; negative values stop at -2147483647.
        if (value > kMax) value = kMax;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace tavrin
