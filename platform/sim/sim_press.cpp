/*
 * Turns a key description such as "Ctrl+A" into a KeyPress, and a KeyPress into the key messages
 * that a keyboard would produce. ParseKeyPress strips the modifier prefixes and leaves the rest to
 * ParseName, which tries a single character, then the table of names, then numbered keys.
 * PressEvents does no checking of its own, so it should be given a press that ParseKeyPress
 * accepted.
 */
#include "platform/sim/sim_press.h"

#include <string>

#include "interp/ansi.h"
#include "platform/sim/sim_keyboard.h"

namespace tavrin::sim {

namespace {

struct NamedKey {
    const char* name;
    unsigned vk;
    unsigned scan;
    bool extended;
};

// Left and right keys share a virtual key: RShift is told from Shift by its scan code, RCtrl and
// RAlt from Ctrl and Alt by the extended flag alone.
constexpr NamedKey kNamed[] = {
    {"Enter", vk::RETURN, 0x1C, false},   {"Esc", vk::ESCAPE, 0x01, false},
    {"Tab", vk::TAB, 0x0F, false},        {"Space", vk::SPACE, 0x39, false},
    {"Backspace", vk::BACK, 0x0E, false}, {"Shift", vk::SHIFT, 0x2A, false},
    {"RShift", vk::SHIFT, 0x36, false},   {"Ctrl", vk::CONTROL, 0x1D, false},
    {"RCtrl", vk::CONTROL, 0x1D, true},   {"Alt", vk::MENU, 0x38, false},
    {"RAlt", vk::MENU, 0x38, true},       {"CapsLock", vk::CAPITAL, 0x3A, false},
    {"NumLock", vk::NUMLOCK, 0x45, true}, {"ScrollLock", vk::SCROLL, 0x46, false},
    {"Up", vk::UP, 0x48, true},           {"Down", vk::DOWN, 0x50, true},
    {"Left", vk::LEFT, 0x4B, true},       {"Right", vk::RIGHT, 0x4D, true},
    {"Home", vk::HOME, 0x47, true},       {"End", vk::END, 0x4F, true},
    {"PgUp", vk::PRIOR, 0x49, true},      {"PgDn", vk::NEXT, 0x51, true},
    {"Ins", vk::INSERT, 0x52, true},      {"Del", vk::DELETE_KEY, 0x53, true},
    {"LWin", vk::LWIN, 0x5B, true},       {"Break", vk::CANCEL, 0x46, true},
};

// Only characters typed without Shift on a US keyboard. A plus is therefore asked for as
// "Shift+=", while "+" by itself is refused.
constexpr const char* kKeyCharacters = "abcdefghijklmnopqrstuvwxyz0123456789`-=[]\\;',./";

// A number from 1 to 2 digits after the prefix, or -1.
int Numbered(std::string_view name, std::string_view prefix) {
    // The size test comes first: it leaves one or two characters after the prefix for the loop to
    // read.
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 2 ||
        !EqualIgnoreCase(name.substr(0, prefix.size()), prefix))
        return -1;
    int n = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    // No leading zero in two digits, so "F01" is refused. A single 0 passes, which "KP0" needs;
    // the caller's range turns "F0" away.
    if (name.size() == prefix.size() + 2 && name[prefix.size()] == '0') return -1;
    return n;
}

// Sets extended only for table names; the other branches rely on ParseKeyPress having reset press.
bool ParseName(std::string_view name, KeyPress& press) {
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (std::string_view(kKeyCharacters).find(c) == std::string_view::npos) return false;
        // The low byte is the virtual key. The shift state above it is dropped, as the accepted
        // characters need none.
        press.vk = static_cast<unsigned>(us::VkKeyScan(static_cast<std::uint8_t>(c)) & 0xFF);
        press.scan = us::MapVirtualKey(press.vk, 0);
        return true;
    }
    for (const NamedKey& k : kNamed)
        if (EqualIgnoreCase(name, k.name)) {
            press.vk = k.vk;
            press.scan = k.scan;
            press.extended = k.extended;
            return true;
        }
    if (int f = Numbered(name, "F"); f >= 1 && f <= 24) {
        press.vk = vk::F1 + static_cast<unsigned>(f - 1);
        press.scan = us::MapVirtualKey(press.vk, 0);
        return true;
    }
    if (int n = Numbered(name, "KP"); n >= 0 && n <= 9 && name.size() == 3) {
        press.vk = vk::NUMPAD0 + static_cast<unsigned>(n);
        press.scan = us::MapVirtualKey(press.vk, 0);
        return true;
    }
    return false;
}

} // namespace

// Each turn takes one modifier off the front, in any order. A modifier name with no plus after it
// is the key itself, so "Shift" presses Shift alone. When the result is false, press may already
// hold some flags.
bool ParseKeyPress(std::string_view text, KeyPress& press) {
    press = KeyPress{};
    for (;;) {
        std::size_t plus = text.find('+');
        // A plus in front has no word before it, so "Ctrl++" leaves "+" for ParseName, which
        // refuses it.
        if (plus == std::string_view::npos || plus == 0) break;
        std::string_view word = text.substr(0, plus);
        bool* flag = EqualIgnoreCase(word, "Shift")  ? &press.shift
                     : EqualIgnoreCase(word, "Ctrl") ? &press.ctrl
                     : EqualIgnoreCase(word, "Alt")  ? &press.alt
                                                     : nullptr;
        // An unknown word or a repeated modifier fails the whole text.
        if (!flag || *flag) return false;
        *flag = true;
        text.remove_prefix(plus + 1);
    }
    return ParseName(text, press);
}

int PressEvents(const KeyPress& press, KeyEvent out[MAX_PRESS_EVENTS]) {
    struct Key {
        unsigned vk;
        unsigned scan;
        bool extended;
    };
    // Three modifiers and the key; a down and an up for each make the eight events of
    // MAX_PRESS_EVENTS.
    Key keys[4];
    int held = 0;
    if (press.shift) keys[held++] = {vk::SHIFT, 0x2A, false};
    if (press.ctrl) keys[held++] = {vk::CONTROL, 0x1D, false};
    if (press.alt) keys[held++] = {vk::MENU, 0x38, false};
    keys[held] = {press.vk, press.scan, press.extended};
    // A count, not a flag, because "Alt+RAlt" holds two Alt keys: releasing the second leaves 1,
    // so that event still has the Alt bit, and the last release clears it.
    int altDown = 0;
    int n = 0;
    auto add = [&](const Key& k, bool up) {
        if (k.vk == vk::MENU) altDown += up ? -1 : 1;
        // Enter (scan 0x1C) gives 0x001C0001 down and 0xC01C0001 up; Right, an extended key, gives
        // 0x014D0001 down.
        std::uint32_t l = 1u | (k.scan & 0xFF) << 16 | (k.extended ? 1u << 24 : 0u);
        if (altDown > 0) l |= 1u << 29;
        if (up) l |= 0xC0000000u;
        out[n++] = {k.vk, l};
    };
    for (int i = 0; i <= held; ++i)
        add(keys[i], false);
    for (int i = held; i >= 0; --i)
        add(keys[i], true);
    return n;
}

} // namespace tavrin::sim
