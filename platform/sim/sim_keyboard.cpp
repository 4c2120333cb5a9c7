/*
 * Turns characters, virtual keys, scan codes and key names into one another by searching a few
 * constant tables. No key state is kept here: a caller passes the 256-byte table in, and the
 * result depends on the arguments alone. VkKeyScan finds the key for a character, and OemKeyScan
 * adds that key's scan code through MapVirtualKey. MapVirtualKey goes back from a key to a
 * character through Translate, so the functions must agree on the same rows. Searches stop at the
 * first match, which makes row order part of the scan table's meaning.
 */
#include "platform/sim/sim_keyboard.h"

namespace tavrin::sim::us {

namespace {

struct ScanRow {
    unsigned vk;
    unsigned scan;
};

// Where two keys share a scan code, the one a plain (not extended) press gives comes first,
// so that the reverse mapping finds it.
constexpr ScanRow kScans[] = {
    {'Q', 0x10},
    {'W', 0x11},
    {'E', 0x12},
    {'R', 0x13},
    {'T', 0x14},
    {'Y', 0x15},
    {'U', 0x16},
    {'I', 0x17},
    {'O', 0x18},
    {'P', 0x19},
    {'A', 0x1E},
    {'S', 0x1F},
    {'D', 0x20},
    {'F', 0x21},
    {'G', 0x22},
    {'H', 0x23},
    {'J', 0x24},
    {'K', 0x25},
    {'L', 0x26},
    {'Z', 0x2C},
    {'X', 0x2D},
    {'C', 0x2E},
    {'V', 0x2F},
    {'B', 0x30},
    {'N', 0x31},
    {'M', 0x32},
    {'1', 0x02},
    {'2', 0x03},
    {'3', 0x04},
    {'4', 0x05},
    {'5', 0x06},
    {'6', 0x07},
    {'7', 0x08},
    {'8', 0x09},
    {'9', 0x0A},
    {'0', 0x0B},
    {0xBD, 0x0C},
    {0xBB, 0x0D},
    {0xDB, 0x1A},
    {0xDD, 0x1B},
    {0xBA, 0x27},
    {0xDE, 0x28},
    {0xC0, 0x29},
    {0xDC, 0x2B},
    {0xBC, 0x33},
    {0xBE, 0x34},
    {0xBF, 0x35},
    {vk::SPACE, 0x39},
    {vk::BACK, 0x0E},
    {vk::TAB, 0x0F},
    {vk::RETURN, 0x1C},
    {vk::CONTROL, 0x1D},
    {vk::SHIFT, 0x2A},
    {vk::MENU, 0x38},
    {vk::CAPITAL, 0x3A},
    {vk::ESCAPE, 0x01},
    {vk::F1, 0x3B},
    {vk::F1 + 1, 0x3C},
    {vk::F1 + 2, 0x3D},
    {vk::F1 + 3, 0x3E},
    {vk::F1 + 4, 0x3F},
    {vk::F1 + 5, 0x40},
    {vk::F1 + 6, 0x41},
    {vk::F1 + 7, 0x42},
    {vk::F1 + 8, 0x43},
    {vk::F1 + 9, 0x44},
    {vk::F1 + 10, 0x57},
    {vk::F1 + 11, 0x58},
    {vk::NUMLOCK, 0x45},
    {vk::SCROLL, 0x46},
    {vk::PAUSE, 0x45},
    {vk::CANCEL, 0x46},
    {vk::MULTIPLY, 0x37},
    {vk::SNAPSHOT, 0x37},
    {vk::HOME, 0x47},
    {vk::NUMPAD0 + 7, 0x47},
    {vk::UP, 0x48},
    {vk::NUMPAD0 + 8, 0x48},
    {vk::PRIOR, 0x49},
    {vk::NUMPAD0 + 9, 0x49},
    {vk::SUBTRACT, 0x4A},
    {vk::LEFT, 0x4B},
    {vk::NUMPAD0 + 4, 0x4B},
    {vk::NUMPAD0 + 5, 0x4C},
    {vk::RIGHT, 0x4D},
    {vk::NUMPAD0 + 6, 0x4D},
    {vk::ADD, 0x4E},
    {vk::END, 0x4F},
    {vk::NUMPAD0 + 1, 0x4F},
    {vk::DOWN, 0x50},
    {vk::NUMPAD0 + 2, 0x50},
    {vk::NEXT, 0x51},
    {vk::NUMPAD0 + 3, 0x51},
    {vk::INSERT, 0x52},
    {vk::NUMPAD0, 0x52},
    {vk::DELETE_KEY, 0x53},
    {vk::DECIMAL, 0x53},
    {vk::DIVIDE, 0x35},
    {vk::LWIN, 0x5B},
};

// The punctuation keys: the character without and with Shift.
struct PunctRow {
    unsigned vk;
    char plain;
    char shifted;
};
constexpr PunctRow kPunct[] = {
    {0xBA, ';', ':'},  {0xBB, '=', '+'}, {0xBC, ',', '<'},  {0xBD, '-', '_'},
    {0xBE, '.', '>'},  {0xBF, '/', '?'}, {0xC0, '`', '~'},  {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};

// Indexed by the digit's value, so the character for 0 comes first and index 5 is '%'. Index 10 is
// the terminating null, which a search must not reach.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

struct NameRow {
    unsigned scan;
    const char* plain;
    const char* extended; // null: the same as plain
};
// Letters, digits and F1 to F10 have no row here, because KeyName derives their names when this
// table has no match.
constexpr NameRow kNames[] = {
    {0x01, "Esc", nullptr},       {0x0C, "-", nullptr},         {0x0D, "=", nullptr},
    {0x0E, "Backspace", nullptr}, {0x0F, "Tab", nullptr},       {0x1A, "[", nullptr},
    {0x1B, "]", nullptr},         {0x1C, "Enter", "Num Enter"}, {0x1D, "Ctrl", "Right Ctrl"},
    {0x27, ";", nullptr},         {0x28, "'", nullptr},         {0x29, "`", nullptr},
    {0x2A, "Shift", nullptr},     {0x2B, "\\", nullptr},        {0x33, ",", nullptr},
    {0x34, ".", nullptr},         {0x35, "/", "Num /"},         {0x36, "Right Shift", nullptr},
    {0x37, "Num *", nullptr},     {0x38, "Alt", "Right Alt"},   {0x39, "Space", nullptr},
    {0x3A, "Caps Lock", nullptr}, {0x45, "Pause", "Num Lock"},  {0x46, "Scroll Lock", "Break"},
    {0x47, "Num 7", "Home"},      {0x48, "Num 8", "Up"},        {0x49, "Num 9", "Page Up"},
    {0x4A, "Num -", nullptr},     {0x4B, "Num 4", "Left"},      {0x4C, "Num 5", nullptr},
    {0x4D, "Num 6", "Right"},     {0x4E, "Num +", nullptr},     {0x4F, "Num 1", "End"},
    {0x50, "Num 2", "Down"},      {0x51, "Num 3", "Page Down"}, {0x52, "Num 0", "Insert"},
    {0x53, "Num Del", "Delete"},  {0x57, "F11", nullptr},       {0x58, "F12", nullptr},
    {0x5B, "", "Left Windows"},
};

bool Letter(unsigned key) {
    return key >= 'A' && key <= 'Z';
}

bool Digit(unsigned key) {
    return key >= '0' && key <= '9';
}

} // namespace

// The shift state is added as 0x100: 'a' gives 0x41, 'A' gives 0x141 and '%' gives 0x135, the 5
// key with Shift.
std::int16_t VkKeyScan(std::uint8_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<std::int16_t>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<std::int16_t>(0x100 | c);
    // These characters have the same value as their virtual key, so the byte itself is the answer,
    // with shift state 0.
    if (Digit(c) || c == ' ' || c == 0x08 || c == 0x09 || c == 0x0D || c == 0x1B) return c;
    for (int d = 0; d < 10; ++d)
        if (kShiftedDigits[d] == static_cast<char>(c)) return static_cast<std::int16_t>(0x130 + d);
    for (const PunctRow& p : kPunct) {
        if (p.plain == static_cast<char>(c)) return static_cast<std::int16_t>(p.vk);
        if (p.shifted == static_cast<char>(c)) return static_cast<std::int16_t>(0x100 | p.vk);
    }
    // Reached by bytes from 0x7F up and by the control codes not accepted above.
    return -1;
}

std::uint32_t OemKeyScan(std::uint8_t oem) {
    std::int16_t r = VkKeyScan(oem);
    // Tested before the split, since -1 would otherwise fall apart into key 0xFF with shift state
    // 0xFF.
    if (r == -1) return 0xFFFFFFFF;
    unsigned key = static_cast<unsigned>(r) & 0xFF;
    unsigned shift = (static_cast<unsigned>(r) >> 8) & 0xFF;
    // For '!' the key is 0x31 with shift 1 and the scan code is 0x02, which makes 0x10002.
    return shift << 16 | MapVirtualKey(key, 0);
}

unsigned MapVirtualKey(unsigned code, unsigned type) {
    switch (type) {
    case 0:
        for (const ScanRow& r : kScans)
            if (r.vk == code) return r.scan;
        return 0;
    case 1:
        if (code == 0) return 0;
        // The first row wins for a shared code: 0x47 gives HOME, not NUMPAD0 + 7, and 0x35 gives
        // 0xBF, not DIVIDE.
        for (const ScanRow& r : kScans)
            if (r.scan == code) return r.vk;
        return 0;
    case 2: {
        // Answered here because Translate would give a letter in lower case for a state with no
        // Shift.
        if (Letter(code) || Digit(code)) return code;
        for (const PunctRow& p : kPunct)
            if (p.vk == code) return static_cast<unsigned char>(p.plain);
        static const std::uint8_t none[256] = {};
        // Number pad digits and the decimal key make a character only with Num Lock on, so their
        // range is translated with its toggle bit set: 0x67 gives '7'.
        std::uint8_t numLock[256] = {};
        numLock[vk::NUMLOCK] = 1;
        char c = Translate(code, code >= vk::NUMPAD0 && code <= vk::DIVIDE ? numLock : none, false);
        return static_cast<unsigned char>(c);
    }
    default:
        return 0;
    }
}

std::string KeyName(unsigned scan, bool extended) {
    for (const NameRow& n : kNames)
        if (n.scan == scan) return extended && n.extended ? n.extended : n.plain;
    for (const ScanRow& r : kScans)
        if (r.scan == scan && (Letter(r.vk) || Digit(r.vk)))
            return std::string(1, static_cast<char>(r.vk));
    // F1 to F10 have consecutive scan codes, so 0x3C gives "F2". F11 and F12 lie apart and are
    // named in the table.
    if (scan >= 0x3B && scan <= 0x44) return "F" + std::to_string(scan - 0x3B + 1);
    return {};
}

char Translate(unsigned key, const std::uint8_t state[256], bool ctrlLetters) {
    // The high bit of a state byte means the key is down; the low bit is the toggle of a lock key.
    bool shift = (state[vk::SHIFT] & 0x80) != 0;
    bool caps = (state[vk::CAPITAL] & 1) != 0;
    bool num = (state[vk::NUMLOCK] & 1) != 0;
    if (Letter(key)) {
        // Ctrl is tested before Shift and Caps Lock, so neither changes the code: Ctrl with C
        // gives 3.
        if (ctrlLetters && (state[vk::CONTROL] & 0x80)) return static_cast<char>(key - 'A' + 1);
        // Shift and Caps Lock cancel each other, so both together give lower case.
        return static_cast<char>(shift != caps ? key : key - 'A' + 'a');
    }
    // Only Shift matters for digits and punctuation; Caps Lock has no effect on them.
    if (Digit(key)) return shift ? kShiftedDigits[key - '0'] : static_cast<char>(key);
    for (const PunctRow& p : kPunct)
        if (p.vk == key) return shift ? p.shifted : p.plain;
    switch (key) {
    case vk::SPACE:
        return ' ';
    case vk::RETURN:
        return '\r';
    case vk::TAB:
        return '\t';
    case vk::BACK:
        return 0x08;
    case vk::ESCAPE:
        return 0x1B;
    case vk::MULTIPLY:
        return '*';
    case vk::ADD:
        return '+';
    case vk::SUBTRACT:
        return '-';
    case vk::DIVIDE:
        return '/';
    case vk::DECIMAL:
        return num ? '.' : 0;
    default:
        break;
    }
    // With Num Lock off these keys make no character and fall through to 0.
    if (key >= vk::NUMPAD0 && key <= vk::NUMPAD0 + 9 && num)
        return static_cast<char>('0' + key - vk::NUMPAD0);
    return 0;
}

} // namespace tavrin::sim::us
