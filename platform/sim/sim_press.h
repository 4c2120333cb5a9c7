// The keys a user presses while GETKEY or GETCHAR waits (tavrin-run's --press): parsing
// "[Shift+][Ctrl+][Alt+]NAME" and the key events one press makes.
#pragma once
#include <cstdint>
#include <string_view>

namespace tavrin::sim {

struct KeyPress {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    unsigned vk = 0;
    unsigned scan = 0;
    bool extended = false;
};

// NAME is one unshifted key character (a letter in either case) or a key name, both in any
// case: F1-F24, Enter, Esc, Tab, Space, Backspace, Shift, RShift, Ctrl, RCtrl, Alt, RAlt,
// CapsLock, NumLock, ScrollLock, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
// LWin, KP0-KP9, Break. False when text names no key.
bool ParseKeyPress(std::string_view text, KeyPress& press);

struct KeyEvent {
    unsigned vk = 0;
    std::uint32_t lParam = 0;
    bool up() const { return (lParam & 0x80000000u) != 0; }
    bool altHeld() const { return (lParam & 0x20000000u) != 0; }
};

// At most three modifiers down and up around the key.
inline constexpr int MAX_PRESS_EVENTS = 8;

// The modifier downs (Shift, Ctrl, Alt), the key down and up, the modifier ups in reverse
// order; lParam = 1 | scan << 16 | extended << 24 | (Alt held: 1 << 29) | (up: 0xC0000000).
// Returns the number of events written to out.
int PressEvents(const KeyPress& press, KeyEvent out[MAX_PRESS_EVENTS]);

} // namespace tavrin::sim
