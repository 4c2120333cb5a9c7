// The key names of SENDKEYS and TYPE: "{" name "}" items.
#pragma once
#include <cstdint>
#include <string_view>

namespace tavrin {

// SENDKEYS searches the first KEY_NAMES_SENDKEYS names; TYPE all KEY_NAMES_ALL, which adds the
// modifier keys themselves.
inline constexpr int KEY_NAMES_SENDKEYS = 73;
inline constexpr int KEY_NAMES_ALL = 77;
// What a name that matches no entry gives.
inline constexpr std::uint8_t KEY_NAME_UNKNOWN_VK = 0x10;

// The virtual key of the first of the first searched names that text begins with (any case),
// or KEY_NAME_UNKNOWN_VK.
std::uint8_t KeyNameVirtualKey(std::string_view text, int searched);

} // namespace tavrin
