// The simulated US keyboard layout: characters to keys, keys to scan codes, names and
// characters, as Windows gives them for a US keyboard without dead keys.
#pragma once
#include <cstdint>
#include <string>

namespace tavrin::sim {

// Virtual keys and key messages the simulated keyboard needs beyond platform/types.h.
namespace vk {
inline constexpr unsigned CANCEL = 0x03;
inline constexpr unsigned BACK = 0x08;
inline constexpr unsigned TAB = 0x09;
inline constexpr unsigned RETURN = 0x0D;
inline constexpr unsigned SHIFT = 0x10;
inline constexpr unsigned CONTROL = 0x11;
inline constexpr unsigned MENU = 0x12;
inline constexpr unsigned PAUSE = 0x13;
inline constexpr unsigned CAPITAL = 0x14;
inline constexpr unsigned ESCAPE = 0x1B;
inline constexpr unsigned SPACE = 0x20;
inline constexpr unsigned PRIOR = 0x21;
inline constexpr unsigned NEXT = 0x22;
inline constexpr unsigned END = 0x23;
inline constexpr unsigned HOME = 0x24;
inline constexpr unsigned LEFT = 0x25;
inline constexpr unsigned UP = 0x26;
inline constexpr unsigned RIGHT = 0x27;
inline constexpr unsigned DOWN = 0x28;
inline constexpr unsigned SNAPSHOT = 0x2C;
inline constexpr unsigned INSERT = 0x2D;
inline constexpr unsigned DELETE_KEY = 0x2E;
inline constexpr unsigned LWIN = 0x5B;
inline constexpr unsigned NUMPAD0 = 0x60;
inline constexpr unsigned MULTIPLY = 0x6A;
inline constexpr unsigned ADD = 0x6B;
inline constexpr unsigned SUBTRACT = 0x6D;
inline constexpr unsigned DECIMAL = 0x6E;
inline constexpr unsigned DIVIDE = 0x6F;
inline constexpr unsigned F1 = 0x70;
inline constexpr unsigned NUMLOCK = 0x90;
inline constexpr unsigned SCROLL = 0x91;
} // namespace vk

namespace wm {
inline constexpr unsigned KEYDOWN = 0x0100;
inline constexpr unsigned KEYUP = 0x0101;
inline constexpr unsigned CHAR = 0x0102;
inline constexpr unsigned SYSKEYDOWN = 0x0104;
inline constexpr unsigned SYSKEYUP = 0x0105;
} // namespace wm

namespace us {

// Low byte the virtual key, high byte the shift state (1 Shift); -1 for no key.
std::int16_t VkKeyScan(std::uint8_t ansi);
// (shift state << 16) | scan code; 0xFFFFFFFF for no key.
std::uint32_t OemKeyScan(std::uint8_t oem);
// type 0: vk to scan code, 1: scan code to vk, 2: vk to its unshifted character (letters in
// upper case); 0 where there is none.
unsigned MapVirtualKey(unsigned code, unsigned type);
// The key's name from its scan code and extended flag; "" for none.
std::string KeyName(unsigned scan, bool extended);
// The character the key makes in state (256 bytes), 0 for none. ctrlLetters: Ctrl with a
// letter gives 0x01-0x1A, as ToAscii does.
char Translate(unsigned virtualKey, const std::uint8_t state[256], bool ctrlLetters);

} // namespace us
} // namespace tavrin::sim
