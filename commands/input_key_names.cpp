/*
 * Finds the virtual key for a key name at the start of a text by trying a fixed table from the
 * top. The text may run on past the name, so the caller need not cut it at the closing brace. The
 * order of the table therefore decides the result, and its last four entries are the modifier
 * keys.
 */
#include "commands/input_key_names.h"

#include "interp/ansi.h"

namespace tavrin {

namespace {

// The table must fill all KEY_NAMES_ALL places: an entry left over would have an empty name, which
// BeginsWith finds in any text.
struct KeyName {
    std::string_view name;
    std::uint8_t vk;
};

// In search order: the first name that the text begins with wins, so F24..F10 stand before F1
// and {DELETE} is DEL.
constexpr KeyName kKeyNames[KEY_NAMES_ALL] = {
    {"DEL", 0x2E},     {"PAUSE", 0x13},    {"BACK", 0x08},  {"BKSP", 0x08},    {"TAB", 0x09},
    {"RETURN", 0x0D},  {"ENTER", 0x0D},    {"END", 0x23},   {"CAP", 0x14},     {"CL", 0x14},
    {"HOME", 0x24},    {"ESC", 0x1B},      {"PRIOR", 0x21}, {"PAGEUP", 0x21},  {"PGUP", 0x21},
    {"NEXT", 0x22},    {"PAGEDOWN", 0x22}, {"PGDN", 0x22},  {"UP", 0x26},      {"DOWN", 0x28},
    {"LEFT", 0x25},    {"RIGHT", 0x27},    {"INS", 0x2D},   {"HELP", 0x2F},    {"SEL", 0x29},
    {"EXECUTE", 0x2B}, {"SNAPSHOT", 0x2C}, {"PRTSC", 0x2C}, {"PRINT", 0x2C},   {"KP0", 0x60},
    {"KP1", 0x61},     {"KP2", 0x62},      {"KP3", 0x63},   {"KP4", 0x64},     {"KP5", 0x65},
    {"KP6", 0x66},     {"KP7", 0x67},      {"KP8", 0x68},   {"KP9", 0x69},     {"KP*", 0x6A},
    {"KP+", 0x6B},     {"KP/", 0x6F},      {"KP-", 0x6D},   {"KP.", 0x6E},     {"F24", 0x87},
    {"F23", 0x86},     {"F22", 0x85},      {"F21", 0x84},   {"F20", 0x83},     {"F19", 0x82},
    {"F18", 0x81},     {"F17", 0x80},      {"F16", 0x7F},   {"F15", 0x7E},     {"F14", 0x7D},
    {"F13", 0x7C},     {"F12", 0x7B},      {"F11", 0x7A},   {"F10", 0x79},     {"F9", 0x78},
    {"F8", 0x77},      {"F7", 0x76},       {"F6", 0x75},    {"F5", 0x74},      {"F4", 0x73},
    {"F3", 0x72},      {"F2", 0x71},       {"F1", 0x70},    {"NUM", 0x90},     {"NL", 0x90},
    {"SCROLL", 0x91},  {"SCRL", 0x91},     {"SL", 0x91},    {"CONTROL", 0x11}, {"CTRL", 0x11},
    {"ALT", 0x12},     {"SHIFT", 0x10},
};

bool BeginsWith(std::string_view text, std::string_view name) {
    if (text.size() < name.size()) return false;
    return EqualIgnoreCase(text.substr(0, name.size()), name);
}

} // namespace

// The limit changes the answer: "CTRL}" gives 0x11 when all 77 names are searched, but with 73 the
// loop ends before CTRL and 0x10 comes back. That is also SHIFT's code, so the result alone does
// not show whether a name was found.
std::uint8_t KeyNameVirtualKey(std::string_view text, int searched) {
    if (searched > KEY_NAMES_ALL) searched = KEY_NAMES_ALL;
    for (int i = 0; i < searched; ++i)
        if (BeginsWith(text, kKeyNames[i].name)) return kKeyNames[i].vk;
    return KEY_NAME_UNKNOWN_VK;
}

} // namespace tavrin
