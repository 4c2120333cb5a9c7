// The simulated keyboard and mouse: the US layout, the shared key-state table, the edit model,
// presses fed to keyboard hooks, the pointer and the system service.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/sim/sim_edit.h"
#include "platform/sim/sim_keyboard.h"
#include "platform/sim/sim_press.h"
#include "sim_fixture.h"

namespace tavrin::test {
namespace {

namespace vk = sim::vk;
namespace wm = sim::wm;

using SimInputTest = SimFixture;

// The low byte of the result is the virtual key and 0x100 means that Shift is needed: 'A' is
// 0x100+0x41=0x141, while 'a' is plain 0x41. A character that no key of the layout types gives -1.
// Backspace, Tab, Enter and Escape count as typed characters, but a line feed does not.
TEST_F(SimInputTest, VkKeyScanFollowsTheUsLayout) {
    struct Row {
        int c;
        int result;
    };
    const Row rows[] = {
        {'a', 0x41},  {'z', 0x5A},  {'A', 0x141}, {'Z', 0x15A}, {'0', 0x30},  {'9', 0x39},
        {')', 0x130}, {'!', 0x131}, {'@', 0x132}, {'(', 0x139}, {' ', 0x20},  {';', 0xBA},
        {':', 0x1BA}, {'=', 0xBB},  {'+', 0x1BB}, {',', 0xBC},  {'<', 0x1BC}, {'-', 0xBD},
        {'_', 0x1BD}, {'.', 0xBE},  {'>', 0x1BE}, {'/', 0xBF},  {'?', 0x1BF}, {'`', 0xC0},
        {'~', 0x1C0}, {'[', 0xDB},  {'{', 0x1DB}, {'\\', 0xDC}, {'|', 0x1DC}, {']', 0xDD},
        {'}', 0x1DD}, {'\'', 0xDE}, {'"', 0x1DE}, {0x08, 0x08}, {0x09, 0x09}, {0x0D, 0x0D},
        {0x1B, 0x1B}, {0x01, -1},   {0x0A, -1},   {0x00, -1},   {0x7F, -1},   {0xE9, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.c);
        EXPECT_EQ(sim.input.VkKeyScan(static_cast<std::uint8_t>(row.c)), row.result);
    }
}

// The scan code is in the low word and Shift is bit 16, so 'h' and 'H' differ by 0x10000 alone.
// '!' is Shift with the key of '1', scan code 0x02. A character without a key gives all bits set,
// not 0.
TEST_F(SimInputTest, OemKeyScanIsTheShiftStateAndTheScanCode) {
    EXPECT_EQ(sim.input.AnsiToOem('H'), 'H');
    EXPECT_EQ(sim.input.AnsiToOem(0x7E), 0x7E);
    EXPECT_EQ(sim.input.OemKeyScan('h'), 0x23u);
    EXPECT_EQ(sim.input.OemKeyScan('H'), 0x10023u);
    EXPECT_EQ(sim.input.OemKeyScan('!'), 0x10002u);
    EXPECT_EQ(sim.input.OemKeyScan('\r'), 0x1Cu);
    EXPECT_EQ(sim.input.OemKeyScan(0x01), 0xFFFFFFFFu);
}

// Mode 0 turns a virtual key into a scan code and gives 0 for a key that has none. Several keys
// share a code: HOME and the keypad's 0x67 both give 0x47, for only the extended bit, which is not
// part of this result, tells them apart.
TEST_F(SimInputTest, MapVirtualKeyGivesScanCodesAndBack) {
    struct Row {
        unsigned vk;
        unsigned scan;
    };
    const Row rows[] = {
        {'Q', 0x10},
        {'P', 0x19},
        {'A', 0x1E},
        {'L', 0x26},
        {'Z', 0x2C},
        {'M', 0x32},
        {'1', 0x02},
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
        {0x70, 0x3B},
        {0x79, 0x44},
        {0x7A, 0x57},
        {0x7B, 0x58},
        {0x7C, 0x00},
        {0x87, 0x00},
        {vk::NUMLOCK, 0x45},
        {vk::SCROLL, 0x46},
        {vk::PAUSE, 0x45},
        {vk::CANCEL, 0x46},
        {vk::SNAPSHOT, 0x37},
        {0x2F, 0x00},
        {0x29, 0x00},
        {0x2B, 0x00},
        {vk::HOME, 0x47},
        {0x67, 0x47},
        {vk::UP, 0x48},
        {0x68, 0x48},
        {vk::PRIOR, 0x49},
        {0x69, 0x49},
        {vk::SUBTRACT, 0x4A},
        {vk::LEFT, 0x4B},
        {0x64, 0x4B},
        {0x65, 0x4C},
        {vk::RIGHT, 0x4D},
        {0x66, 0x4D},
        {vk::ADD, 0x4E},
        {vk::END, 0x4F},
        {0x61, 0x4F},
        {vk::DOWN, 0x50},
        {0x62, 0x50},
        {vk::NEXT, 0x51},
        {0x63, 0x51},
        {vk::INSERT, 0x52},
        {0x60, 0x52},
        {vk::DELETE_KEY, 0x53},
        {vk::DECIMAL, 0x53},
        {vk::MULTIPLY, 0x37},
        {vk::DIVIDE, 0x35},
        {vk::LWIN, 0x5B},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.vk);
        EXPECT_EQ(sim.input.MapVirtualKey(row.vk, 0), row.scan);
    }
    // Back from a shared scan code: the key a plain press gives.
    const Row back[] = {{'A', 0x1E},         {0xBF, 0x35},       {vk::MULTIPLY, 0x37},
                        {vk::NUMLOCK, 0x45}, {vk::SCROLL, 0x46}, {vk::HOME, 0x47},
                        {0x65, 0x4C},        {0, 0x00}};
    // The same row type read the other way: scan is the input and vk the expected answer. Where
    // keys share a code one of them has to win, so 0x47 gives HOME and not 0x67, and 0x45 gives
    // NUMLOCK and not PAUSE. Scan code 0 gives key 0.
    for (const Row& row : back) {
        SCOPED_TRACE(row.scan);
        EXPECT_EQ(sim.input.MapVirtualKey(row.scan, 1), row.vk);
    }
    // Mode 2 gives the unshifted character of a key, but letters come back as capitals. A key that
    // types nothing gives 0, and so does the unknown mode 3.
    EXPECT_EQ(sim.input.MapVirtualKey('A', 2), unsigned('A'));
    EXPECT_EQ(sim.input.MapVirtualKey(0xBA, 2), unsigned(';'));
    EXPECT_EQ(sim.input.MapVirtualKey(vk::HOME, 2), 0u);
    EXPECT_EQ(sim.input.MapVirtualKey('A', 3), 0u);
}

// A name depends on the scan code together with the extended bit: 0x47 is "Num 7" without it and
// "Home" with it. Where the bit makes no difference it is ignored, as for 0x1E, but 0x5B has a
// name only when the bit is set.
TEST_F(SimInputTest, KeyNamesAreTheWindowsUsNames) {
    struct Row {
        unsigned scan;
        bool extended;
        const char* name;
    };
    const Row rows[] = {
        {0x01, false, "Esc"},
        {0x02, false, "1"},
        {0x0B, false, "0"},
        {0x0C, false, "-"},
        {0x0D, false, "="},
        {0x0E, false, "Backspace"},
        {0x0F, false, "Tab"},
        {0x10, false, "Q"},
        {0x32, false, "M"},
        {0x1A, false, "["},
        {0x1B, false, "]"},
        {0x1C, false, "Enter"},
        {0x1C, true, "Num Enter"},
        {0x1D, false, "Ctrl"},
        {0x1D, true, "Right Ctrl"},
        {0x27, false, ";"},
        {0x28, false, "'"},
        {0x29, false, "`"},
        {0x2A, false, "Shift"},
        {0x2B, false, "\\"},
        {0x33, false, ","},
        {0x34, false, "."},
        {0x35, false, "/"},
        {0x35, true, "Num /"},
        {0x36, false, "Right Shift"},
        {0x37, false, "Num *"},
        {0x38, false, "Alt"},
        {0x38, true, "Right Alt"},
        {0x39, false, "Space"},
        {0x3A, false, "Caps Lock"},
        {0x3B, false, "F1"},
        {0x44, false, "F10"},
        {0x45, false, "Pause"},
        {0x45, true, "Num Lock"},
        {0x46, false, "Scroll Lock"},
        {0x46, true, "Break"},
        {0x47, false, "Num 7"},
        {0x47, true, "Home"},
        {0x48, false, "Num 8"},
        {0x48, true, "Up"},
        {0x49, false, "Num 9"},
        {0x49, true, "Page Up"},
        {0x4A, false, "Num -"},
        {0x4B, false, "Num 4"},
        {0x4B, true, "Left"},
        {0x4C, false, "Num 5"},
        {0x4D, false, "Num 6"},
        {0x4D, true, "Right"},
        {0x4E, false, "Num +"},
        {0x4F, false, "Num 1"},
        {0x4F, true, "End"},
        {0x50, false, "Num 2"},
        {0x50, true, "Down"},
        {0x51, false, "Num 3"},
        {0x51, true, "Page Down"},
        {0x52, false, "Num 0"},
        {0x52, true, "Insert"},
        {0x53, false, "Num Del"},
        {0x53, true, "Delete"},
        {0x57, false, "F11"},
        {0x58, false, "F12"},
        {0x5B, true, "Left Windows"},
        {0x5B, false, ""},
        {0x00, false, ""},
        {0x1E, true, "A"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Packs the key data of a key message: repeat count 1 in the low word, the scan code from
        // bit 16 and the extended flag in bit 24. Num Enter becomes 1 + 0x1C0000 + 0x1000000 =
        // 0x011C0001.
        std::uint32_t lParam = 1u | row.scan << 16 | (row.extended ? 1u << 24 : 0u);
        EXPECT_EQ(sim.input.GetKeyNameText(lParam, 128), row.name);
        // Released keys and the "do not care" bit change nothing.
        EXPECT_EQ(sim.input.GetKeyNameText(lParam | 0xC2000000u, 128), row.name);
    }
    // Scan code 0x36 is "Right Shift". The size includes the terminating zero, so 6 keeps five
    // characters, 1 keeps none, and 0 must not be taken for "no limit".
    EXPECT_EQ(sim.input.GetKeyNameText(0x00360001, 6), "Right");
    EXPECT_EQ(sim.input.GetKeyNameText(0x00360001, 1), "");
    EXPECT_EQ(sim.input.GetKeyNameText(0x00360001, 0), "");
}

// Caps Lock acts on letters alone and cancels out with Shift, so 'A' with both gives "a" while '1'
// stays "1". Ctrl turns a letter into its control code, with or without Shift: A gives 0x01 and Z
// gives 0x1A. Keypad digits and the decimal key need Num Lock, the keypad's operators do not. An
// empty string stands for a key that types nothing.
TEST_F(SimInputTest, ToAsciiTranslatesWithShiftCapsCtrlAndNumLock) {
    struct Row {
        unsigned vk;
        const char* held; // S Shift, C Ctrl, L Caps Lock on, N Num Lock on
        const char* chars;
    };
    const Row rows[] = {
        {'A', "", "a"},          {'A', "S", "A"},          {'A', "L", "A"},
        {'A', "SL", "a"},        {'A', "C", "\x01"},       {'Z', "CS", "\x1A"},
        {'1', "", "1"},          {'1', "S", "!"},          {'1', "L", "1"},
        {0xBA, "", ";"},         {0xBA, "S", ":"},         {0xDE, "S", "\""},
        {vk::SPACE, "", " "},    {vk::RETURN, "", "\r"},   {vk::TAB, "", "\t"},
        {vk::BACK, "", "\b"},    {vk::ESCAPE, "", "\x1B"}, {0x67, "", ""},
        {0x67, "N", "7"},        {vk::DECIMAL, "", ""},    {vk::DECIMAL, "N", "."},
        {vk::MULTIPLY, "", "*"}, {vk::ADD, "", "+"},       {vk::SUBTRACT, "", "-"},
        {vk::DIVIDE, "", "/"},   {vk::HOME, "N", ""},      {0x70, "", ""},
        {vk::SHIFT, "S", ""},    {vk::LWIN, "", ""},       {vk::CANCEL, "C", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.vk) + " " + row.held);
        // A fresh table for each row, so that no modifier is carried over from the row before.
        std::uint8_t state[256] = {};
        for (const char* h = row.held; *h; ++h) {
            // A held key is marked by the top bit, 0x80, and a lock key that is on by the lowest
            // bit, 1. The two are not interchangeable: the translation asks whether Shift is down
            // but whether Caps Lock is on.
            if (*h == 'S') state[vk::SHIFT] = 0x80;
            if (*h == 'C') state[vk::CONTROL] = 0x80;
            if (*h == 'L') state[vk::CAPITAL] = 1;
            if (*h == 'N') state[vk::NUMLOCK] = 1;
        }
        char out[2] = {};
        int n = sim.input.ToAscii(row.vk, 0, state, out);
        // The length comes from the returned count and not from a terminator, so a result of 0
        // compares as an empty string whatever is in the buffer.
        EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), row.chars);
    }
}

// Checks that the input and desktop objects work on one table: what SetKeyboardState writes is
// read by GetKeyState, and what PressKey changes is seen by GetKeyboardState. If each kept its own
// copy, either direction would fail.
TEST_F(SimInputTest, OneKeyStateTableBehindGetKeyStateAndTheKeyboardState) {
    std::uint8_t state[256] = {};
    sim.input.GetKeyboardState(state);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(state[i], 0) << i;
    // One lock key on, one key held and one both at once, to cover each combination of the two
    // bits.
    state[VK_CAPITAL] = 1;
    state[vk::SHIFT] = 0x80;
    state[VK_NUMLOCK] = 0x81;
    sim.input.SetKeyboardState(state);
    EXPECT_EQ(sim.desktop.GetKeyState(VK_CAPITAL), 1);
    // GetKeyState widens the byte with its sign, so 0x80 becomes 0xFF80 and a held key reads as
    // negative. The cast allows comparison with the unsigned constant; elsewhere the tests simply
    // check for less than 0.
    EXPECT_EQ(static_cast<std::uint16_t>(sim.desktop.GetKeyState(vk::SHIFT)), 0xFF80);
    EXPECT_EQ(static_cast<std::uint16_t>(sim.desktop.GetKeyState(VK_NUMLOCK)), 0xFF81);
    EXPECT_EQ(sim.desktop.GetKeyState(VK_SCROLL), 0);
    // One press flips the lowest bit from 0 to 1 and leaves the key released, so the byte is 1 and
    // not 0x81.
    sim.desktop.PressKey(VK_SCROLL);
    sim.input.GetKeyboardState(state);
    EXPECT_EQ(state[VK_SCROLL], 1);
    // Ctrl+Break keeps its press counter.
    std::int16_t breaks = sim.desktop.GetKeyState(VK_CANCEL);
    // For this key the value is a count that grows by one with each break, not a toggle, so the
    // check is relative to the value read before.
    sim.desktop.PressBreak();
    EXPECT_EQ(sim.desktop.GetKeyState(VK_CANCEL), breaks + 1);
}

// The edit model, one message sequence a row; each step is WM_KEYDOWN of a key unless it is
// one of the markers below.
constexpr std::uint32_t kChar = 0x10000;    // WM_CHAR of the low byte
constexpr std::uint32_t kSysDown = 0x20000; // WM_SYSKEYDOWN
constexpr std::uint32_t kUp = 0x40000;      // WM_KEYUP

// Each row starts with an empty text and the caret at 0, sends its steps straight to EditKey
// without a window, and compares the text and the caret. The held keys stay the same for the whole
// row, as EditKey is given the table and no step changes it here.
TEST_F(SimInputTest, EditControlsTakeKeysAsAnEditControlWould) {
    struct Row {
        const char* name;
        // Either a bare virtual key, sent as a key press, or a code combined with one of the
        // markers above.
        std::vector<std::uint32_t> steps;
        const char* held; // S Shift, C Ctrl, A Alt, L Caps Lock
        const char* text;
        // A byte offset into the text. A line break counts as two, so "a\r\nb" ends at 4.
        std::size_t caret;
    };
    // Short names for the caret keys. In the rows below a bare H is the Home key, while 'H' in
    // quotes is the letter key.
    const std::uint32_t L = vk::LEFT, R = vk::RIGHT, H = vk::HOME, E = vk::END;
    const Row rows[] = {
        {"letters", {'H', 'I', '1', 0xBA, vk::SPACE}, "", "hi1; ", 5},
        {"shifted", {'H', '1', 0xBA}, "S", "H!:", 3},
        {"caps", {'H', '1'}, "L", "H1", 2},
        {"shift and caps", {'H'}, "SL", "h", 1},
        {"ctrl does nothing", {'H', vk::BACK, vk::RETURN}, "C", "", 0},
        {"alt does nothing", {'H'}, "A", "", 0},
        {"sys keys do nothing", {kSysDown | 'H', kSysDown | vk::RETURN}, "", "", 0},
        {"key ups do nothing", {kUp | 'H'}, "", "", 0},
        {"backspace", {'A', 'B', vk::BACK, 'C'}, "", "ac", 2},
        {"backspace at the start", {'A', H, vk::BACK}, "", "a", 0},
        {"delete", {'A', 'B', L, L, vk::DELETE_KEY}, "", "b", 0},
        {"delete at the end", {'A', vk::DELETE_KEY}, "", "a", 1},
        {"left and right", {'A', 'B', L, L, L, 'X', R, R, R, 'Y'}, "", "xaby", 4},
        {"enter", {'A', vk::RETURN, 'B'}, "", "a\r\nb", 4},
        {"tab", {vk::TAB, 'A'}, "", "\ta", 2},
        {"home and end of the line",
         {'A', 'B', vk::RETURN, 'C', 'D', H, 'X', E, 'Y', L, L, L, L, L, L, H, 'Z', E, 'W'},
         "",
         "zabw\r\nxcdy",
         4},
        {"escape and f-keys type nothing",
         {vk::ESCAPE, 0x70, vk::UP, vk::DOWN, vk::HOME},
         "",
         "",
         0},
        {"keypad", {0x61, vk::MULTIPLY}, "", "*", 1},
        {"char", {kChar | 'q', kChar | 0xE9, kChar | 0x01, kChar | 0}, "C", "q\xE9\x01", 3},
        {"modifiers themselves", {vk::SHIFT, vk::CONTROL, vk::MENU}, "", "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::uint8_t state[256] = {};
        // As in the translation test, held modifiers get the top bit and Caps Lock the lowest one.
        for (const char* h = row.held; *h; ++h) {
            if (*h == 'S') state[vk::SHIFT] = 0x80;
            if (*h == 'C') state[vk::CONTROL] = 0x80;
            if (*h == 'A') state[vk::MENU] = 0x80;
            if (*h == 'L') state[vk::CAPITAL] = 1;
        }
        std::string text;
        std::size_t caret = 0;
        for (std::uint32_t step : row.steps) {
            // The markers lie above the low 16 bits, so they can be tested on their own whatever
            // code is below them. A step without a marker falls through to a key press.
            unsigned message = step & kChar      ? wm::CHAR
                               : step & kSysDown ? wm::SYSKEYDOWN
                               : step & kUp      ? wm::KEYUP
                                                 : wm::KEYDOWN;
            // The mask takes the marker off again, leaving the virtual key or, for a character
            // message, the character. EditKey changes text and caret in place, which is how one
            // step builds on the last: in "left and right", the third Left stays at 0, X makes
            // "xab", the third Right stays at 3 and Y makes "xaby".
            sim::EditKey(text, caret, message, step & 0xFFFF, state);
        }
        // The expected text ends at its first zero byte, so in the "char" row a stored zero would
        // show as a difference. That row also holds Ctrl: it stops keys from typing, but not
        // characters that arrive ready made.
        EXPECT_EQ(text, row.text);
        EXPECT_EQ(caret, row.caret);
    }
}

TEST_F(SimInputTest, EditTextStopsAtItsLimit) {
    std::uint8_t state[256] = {};
    // One byte short of the limit, where a line break and a letter behave differently.
    std::string text(sim::EDIT_TEXT_LIMIT - 1, 'x');
    std::size_t caret = text.size();
    // Enter needs two bytes, CR and LF, and just one is free. Nothing is inserted, not even half
    // of the pair.
    sim::EditKey(text, caret, wm::KEYDOWN, vk::RETURN, state);
    EXPECT_EQ(text.size(), sim::EDIT_TEXT_LIMIT - 1);
    sim::EditKey(text, caret, wm::KEYDOWN, 'A', state);
    // The first A filled the last free byte, so this one is dropped.
    sim::EditKey(text, caret, wm::KEYDOWN, 'A', state);
    EXPECT_EQ(text.size(), sim::EDIT_TEXT_LIMIT);
}

TEST_F(SimInputTest, TheFocusWindowTakesPostedKeysAndShowsThemAsItsText) {
    // The returned handle is the edit control, not the window around it. The title belongs to the
    // top-level window, which is why the code below goes through TopLevelOf to activate it or find
    // it by name.
    Hwnd edit = sim::OpenFocusWindow(sim.desktop, "Typist");
    ASSERT_NE(edit, 0u);
    sim.desktop.SetActive(sim.desktop.TopLevelOf(edit));
    EXPECT_EQ(sim.desktop.GetWindowText(sim.desktop.GetActiveWindow(), 128), "Typist");
    // Activating the top-level window has passed the focus on to its edit control.
    ASSERT_EQ(sim.desktop.GetFocus(), edit);
    EXPECT_EQ(sim.desktop.GetWindow(edit, GW_OWNER), 0u);
    EXPECT_EQ(sim.desktop.Find(sim.desktop.GetActiveWindow())->className, "SimApp");
    EXPECT_EQ(sim.desktop.Find(edit)->className, "Edit");
    EXPECT_EQ(sim.desktop.FindTitle("Typist"), sim.desktop.TopLevelOf(edit));

    // Shift as SENDKEYS sends it: its own messages hold it down for the key between.
    sim.input.PostKeyMessage(edit, wm::KEYDOWN, vk::SHIFT, 0x002A0001);
    // Scan code 0x23 with repeat count 1. The matching release has the same code with bits 30 and
    // 31 set, which gives 0xC0230001.
    sim.input.PostKeyMessage(edit, wm::KEYDOWN, 'H', 0x00230001);
    sim.input.PostKeyMessage(edit, wm::KEYUP, 'H', 0xC0230001);
    sim.input.PostKeyMessage(edit, wm::KEYUP, vk::SHIFT, 0xC02A0001);
    EXPECT_EQ(sim.desktop.GetKeyState(vk::SHIFT), 0);
    // Shift has been released by its own message, so this letter comes out in lower case.
    sim.input.PostKeyMessage(edit, wm::KEYDOWN, 'I', 0x00170001);
    // A character message is put in as it is, without a look at the layout or Shift.
    sim.input.PostKeyMessage(edit, wm::CHAR, '!', 0xC0380001);
    // Alt+F is a menu key, not text.
    sim.input.PostKeyMessage(edit, wm::KEYDOWN, vk::MENU, 0x20380001);
    // Bit 29 in the key data, the 0x20 of 0x2021, says that Alt is down.
    sim.input.PostKeyMessage(edit, wm::SYSKEYDOWN, 'F', 0x20210001);
    EXPECT_LT(sim.desktop.GetKeyState(vk::MENU), 0);
    // Releases Alt. If it stayed down, the letters posted next would be ignored like any key
    // pressed with Alt.
    sim.input.PostKeyMessage(edit, wm::SYSKEYUP, vk::MENU, 0xC0380001);
    EXPECT_EQ(sim.desktop.GetWindowText(sim.desktop.GetFocus(), 128), "Hi!");

    // A caret kept across messages; a script's own change of the text puts it at the end.
    sim.input.PostKeyMessage(edit, wm::KEYDOWN, vk::LEFT, 0x014B0001);
    // The Left before it put the caret between "i" and "!", so the letter lands there and not at
    // the end.
    sim.input.PostKeyMessage(edit, wm::KEYDOWN, 'X', 0x002D0001);
    EXPECT_EQ(sim.desktop.GetWindowText(edit, 128), "Hix!");
    // The old caret would now lie beyond the text. The next letter must start the empty text
    // afresh.
    sim.desktop.SetWindowText(edit, "");
    sim.input.PostKeyMessage(edit, wm::KEYDOWN, 'Y', 0x00150001);
    EXPECT_EQ(sim.desktop.GetWindowText(edit, 128), "y");

    // Keys for a window that is no edit control only change the modifier state.
    Hwnd top = sim.desktop.TopLevelOf(edit);
    // The top-level window's text is its title, so a typed letter would show up there.
    sim.input.PostKeyMessage(top, wm::KEYDOWN, 'Z', 0x002C0001);
    EXPECT_EQ(sim.desktop.GetWindowText(top, 128), "Typist");

    // Every message is an event, in order, with the key data as eight hex digits.
    const auto& events = sim.events.History();
    ASSERT_GE(events.size(), 2u);
    const sim::TraceEvent& first = events.front();
    EXPECT_STREQ(first.kind, "key");
    ASSERT_EQ(first.fields.size(), 3u);
    EXPECT_STREQ(first.fields[0].name, "msg");
    EXPECT_EQ(first.fields[0].text, "WM_KEYDOWN");
    EXPECT_STREQ(first.fields[1].name, "wParam");
    // The virtual key of Shift, 0x10, as a decimal number. The key data beside it is text instead,
    // padded to eight digits.
    EXPECT_EQ(first.fields[1].number, 16);
    EXPECT_STREQ(first.fields[2].name, "lParam");
    EXPECT_EQ(first.fields[2].text, "002A0001");
    EXPECT_EQ(events[5].fields[0].text, "WM_CHAR");
    EXPECT_EQ(events[7].fields[0].text, "WM_SYSKEYDOWN");
    EXPECT_EQ(events[8].fields[0].text, "WM_SYSKEYUP");
    EXPECT_EQ(events[8].fields[2].text, "C0380001");
}

// Names are matched without regard to case, and "A" is the same press as "a": Shift must be
// written out. That is why "!" is refused while "Shift+1" style input is accepted. A modifier on
// its own is the key itself and sets no modifier flag. RShift differs from Shift by its scan code,
// RCtrl from Ctrl by the extended flag. Repeated modifiers, an empty part, numbers outside F1 to
// F24 and leading zeros are refused.
TEST_F(SimInputTest, PressesParseAsModifiersAndAKey) {
    struct Row {
        const char* text;
        bool ok;
        unsigned vk;
        unsigned scan;
        bool extended;
        const char* mods; // S C A
    };
    const Row rows[] = {
        {"a", true, 'A', 0x1E, false, ""},
        {"A", true, 'A', 0x1E, false, ""},
        {"Shift+a", true, 'A', 0x1E, false, "S"},
        {"shift+ctrl+alt+F5", true, 0x74, 0x3F, false, "SCA"},
        {"Alt+Shift+1", true, '1', 0x02, false, "SA"},
        {"/", true, 0xBF, 0x35, false, ""},
        {"\\", true, 0xDC, 0x2B, false, ""},
        {"'", true, 0xDE, 0x28, false, ""},
        {"F1", true, 0x70, 0x3B, false, ""},
        {"F12", true, 0x7B, 0x58, false, ""},
        {"F24", true, 0x87, 0x00, false, ""},
        {"enter", true, vk::RETURN, 0x1C, false, ""},
        {"Esc", true, vk::ESCAPE, 0x01, false, ""},
        {"Tab", true, vk::TAB, 0x0F, false, ""},
        {"Space", true, vk::SPACE, 0x39, false, ""},
        {"Backspace", true, vk::BACK, 0x0E, false, ""},
        {"Shift", true, vk::SHIFT, 0x2A, false, ""},
        {"RShift", true, vk::SHIFT, 0x36, false, ""},
        {"Ctrl", true, vk::CONTROL, 0x1D, false, ""},
        {"RCtrl", true, vk::CONTROL, 0x1D, true, ""},
        {"Alt", true, vk::MENU, 0x38, false, ""},
        {"RAlt", true, vk::MENU, 0x38, true, ""},
        {"CapsLock", true, vk::CAPITAL, 0x3A, false, ""},
        {"NumLock", true, vk::NUMLOCK, 0x45, true, ""},
        {"ScrollLock", true, vk::SCROLL, 0x46, false, ""},
        {"Up", true, vk::UP, 0x48, true, ""},
        {"Down", true, vk::DOWN, 0x50, true, ""},
        {"Left", true, vk::LEFT, 0x4B, true, ""},
        {"Right", true, vk::RIGHT, 0x4D, true, ""},
        {"Home", true, vk::HOME, 0x47, true, ""},
        {"End", true, vk::END, 0x4F, true, ""},
        {"PgUp", true, vk::PRIOR, 0x49, true, ""},
        {"PgDn", true, vk::NEXT, 0x51, true, ""},
        {"Ins", true, vk::INSERT, 0x52, true, ""},
        {"Del", true, vk::DELETE_KEY, 0x53, true, ""},
        {"LWin", true, vk::LWIN, 0x5B, true, ""},
        {"KP0", true, 0x60, 0x52, false, ""},
        {"KP9", true, 0x69, 0x49, false, ""},
        {"Ctrl+Break", true, vk::CANCEL, 0x46, true, "C"},
        {"", false, 0, 0, false, ""},
        {"F0", false, 0, 0, false, ""},
        {"F25", false, 0, 0, false, ""},
        {"F01", false, 0, 0, false, ""},
        {"KP10", false, 0, 0, false, ""},
        {"!", false, 0, 0, false, ""},
        {"+", false, 0, 0, false, ""},
        {"Shift+", false, 0, 0, false, ""},
        {"Shift+Shift+a", false, 0, 0, false, ""},
        {"Win+a", false, 0, 0, false, ""},
        {"a+b", false, 0, 0, false, ""},
        {"Enterprise", false, 0, 0, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        sim::KeyPress p;
        ASSERT_EQ(sim::ParseKeyPress(row.text, p), row.ok);
        // After a refused text the fields of p have no promised value, so they are not looked at.
        if (!row.ok) continue;
        EXPECT_EQ(p.vk, row.vk);
        EXPECT_EQ(p.scan, row.scan);
        EXPECT_EQ(p.extended, row.extended);
        // Built in the fixed order S, C, A, whatever order the text used: "Alt+Shift+1" gives
        // "SA".
        std::string mods =
            std::string(p.shift ? "S" : "") + (p.ctrl ? "C" : "") + (p.alt ? "A" : "");
        EXPECT_EQ(mods, row.mods);
    }
}

TEST_F(SimInputTest, APressIsModifierDownsTheKeyAndModifierUpsInReverse) {
    sim::KeyPress p;
    ASSERT_TRUE(sim::ParseKeyPress("Shift+Ctrl+Alt+Up", p));
    // Needs room for the longest press: three modifiers and a key, each down and up, make eight
    // events.
    sim::KeyEvent events[sim::MAX_PRESS_EVENTS];
    ASSERT_EQ(sim::PressEvents(p, events), 8);
    // Modifiers go down as Shift, Ctrl, Alt and come up in reverse, so the key lies inside all of
    // them. Bit 29 is set while Alt is down: Up is pressed with 0x20000000 + 0x01000000 (extended)
    // + 0x00480000 + 1 = 0x21480001, and its release adds bits 30 and 31 for 0xE1480001. Alt's own
    // release no longer has bit 29.
    const std::pair<unsigned, std::uint32_t> want[] = {
        {vk::SHIFT, 0x002A0001},   {vk::CONTROL, 0x001D0001}, {vk::MENU, 0x20380001},
        {vk::UP, 0x21480001},      {vk::UP, 0xE1480001},      {vk::MENU, 0xC0380001},
        {vk::CONTROL, 0xC01D0001}, {vk::SHIFT, 0xC02A0001},
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].vk, want[i].first);
        EXPECT_EQ(events[i].lParam, want[i].second);
    }
    ASSERT_TRUE(sim::ParseKeyPress("RAlt", p));
    // A modifier as the key gives just its own down and up. Right Alt keeps the extended bit in
    // both, and bit 29 only in the first.
    ASSERT_EQ(sim::PressEvents(p, events), 2);
    EXPECT_EQ(events[0].lParam, 0x21380001u);
    EXPECT_EQ(events[1].lParam, 0xC1380001u);
}

// A hook that records what it sees and swallows what `swallow` says.
struct Hook {
    // The virtual key and key data of each call, in order, including events that are then
    // swallowed.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> seen;
    // Must be set before the hook is installed, as calling an empty function throws. It is looked
    // up at each call, so a test can change it while the hook is in place.
    std::function<bool(std::uint32_t vk, std::uint32_t lParam)> swallow;
    // Static, because the input object takes a plain function and hands the context back to it.
    // The context is the Hook itself, which must stay alive until UnhookKeyboard has run.
    // Returning 1 swallows the event, 0 passes it on.
    static int Proc(void* context, int code, std::uint32_t wParam, std::uint32_t lParam) {
        auto* self = static_cast<Hook*>(context);
        // EXPECT and not ASSERT: GoogleTest's ASSERT returns without a value, which a function
        // returning int cannot do.
        EXPECT_EQ(code, 0);
        self->seen.emplace_back(wParam, lParam);
        return self->swallow(wParam, lParam) ? 1 : 0;
    }
};

void Queue(sim::SimInput& input, const char* key) {
    sim::KeyPress p;
    // A text that does not parse fails the test and queues nothing. ASSERT leaves just this
    // helper, so the calling test carries on.
    ASSERT_TRUE(sim::ParseKeyPress(key, p)) << key;
    input.QueuePress(p);
}

TEST_F(SimInputTest, HooksGetOneEventPerWaitAndWhatTheyPassOnIsTyped) {
    Hwnd edit = sim::OpenFocusWindow(sim.desktop, "Typist");
    sim.desktop.SetActive(sim.desktop.TopLevelOf(edit));
    Queue(sim.input, "Shift+a");
    Queue(sim.input, "b");
    Queue(sim.input, "CapsLock");
    Queue(sim.input, "c");
    Hook hook;
    // Modifiers and lock keys go on; everything else is taken.
    hook.swallow = [](std::uint32_t key, std::uint32_t) {
        // True means swallow, so letters never reach the edit control, while Shift and Caps Lock
        // still change the key state.
        return key != vk::SHIFT && key != vk::CAPITAL;
    };
    ASSERT_TRUE(sim.input.SetKeyboardHook(&Hook::Proc, &hook));
    // Taken after the hook is set, so that the difference below is the time of a single wait.
    std::uint64_t start = sim.desktop.Elapsed();
    sim.input.WaitForInput();
    // A wait that delivers an event moves the simulated clock on by 10. No real time has to pass.
    EXPECT_EQ(sim.desktop.Elapsed(), start + 10);
    ASSERT_EQ(hook.seen.size(), 1u);
    // One wait brought one event, the Shift press, not the whole "Shift+a". As the hook passed it
    // on, Shift now reads as held.
    EXPECT_LT(sim.desktop.GetKeyState(vk::SHIFT), 0);
    for (int i = 0; i < 7; ++i)
        sim.input.WaitForInput();
    // Shift down, a down, a up, Shift up, b down, b up, CapsLock down and up.
    ASSERT_EQ(hook.seen.size(), 8u);
    // The second event is A going down. The key is the virtual key 'A' without any mark for Shift,
    // so a hook has to ask the key state for that.
    EXPECT_EQ(hook.seen[1], std::make_pair(std::uint32_t{'A'}, std::uint32_t{0x001E0001}));
    EXPECT_EQ(sim.desktop.GetKeyState(vk::SHIFT), 0);
    // Down and up of Caps Lock together flip it once.
    EXPECT_EQ(sim.desktop.GetKeyState(VK_CAPITAL), 1);
    EXPECT_EQ(sim.desktop.GetWindowText(edit, 128), "");
    // Eight events used up the first three presses, 4+2+2, which leaves "c" waiting.
    EXPECT_EQ(sim.input.PendingPresses(), 1u);

    // Now nothing is taken: c is typed, upper case with Caps Lock on.
    hook.swallow = [](std::uint32_t, std::uint32_t) { return false; };
    // One wait for the press of C and one for its release. The letter is typed by the press.
    sim.input.WaitForInput();
    sim.input.WaitForInput();
    EXPECT_EQ(sim.desktop.GetWindowText(edit, 128), "C");
    // The hook is never told of the input events: they are the user's.
    EXPECT_TRUE(sim.events.History().empty());
    sim.input.UnhookKeyboard();
}

// A press that has begun is completed on unhooking, without the hook, while presses not yet begun
// stay in the queue. This way no modifier is left held when a script stops listening halfway.
TEST_F(SimInputTest, UnhookingFinishesThePressAndLaterPressesWait) {
    Hwnd edit = sim::OpenFocusWindow(sim.desktop, "Typist");
    sim.desktop.SetActive(sim.desktop.TopLevelOf(edit));
    Queue(sim.input, "Shift+x");
    Queue(sim.input, "y");
    Hook hook;
    hook.swallow = [](std::uint32_t key, std::uint32_t) { return key != vk::SHIFT; };
    ASSERT_TRUE(sim.input.SetKeyboardHook(&Hook::Proc, &hook));
    sim.input.WaitForInput(); // Shift down, passed on
    sim.input.WaitForInput(); // x down, swallowed
    sim.input.UnhookKeyboard();
    // x up and Shift up came at once, untouched by any hook.
    EXPECT_EQ(hook.seen.size(), 2u);
    // The release of Shift was still due when the hook went. Had it been dropped, "y" would later
    // be typed as a capital.
    EXPECT_EQ(sim.desktop.GetKeyState(vk::SHIFT), 0);
    EXPECT_EQ(sim.input.PendingPresses(), 1u);
    // No hook: waits take nothing.
    sim.input.WaitForInput();
    EXPECT_EQ(sim.input.PendingPresses(), 1u);
    // The press of X was swallowed, and its release, though delivered, types nothing.
    EXPECT_EQ(sim.desktop.GetWindowText(edit, 128), "");

    // Passed on after the unhook too: the rest of "y" reaches the edit when unhooked early.
    hook.swallow = [](std::uint32_t, std::uint32_t) { return false; };
    ASSERT_TRUE(sim.input.SetKeyboardHook(&Hook::Proc, &hook));
    // Delivers the press of Y, which types the letter. Its release is still due and comes with the
    // unhooking below.
    sim.input.WaitForInput();
    sim.input.UnhookKeyboard();
    EXPECT_EQ(sim.desktop.GetWindowText(edit, 128), "y");
    // Two events from "Shift+x" and the press of Y. The release of Y bypassed the hook.
    EXPECT_EQ(hook.seen.size(), 3u);
}

// A hook that swallows everything could leave a script waiting for ever once the queue is empty.
// The input then presses Ctrl+Break by itself, once for each hook installed, and the break counter
// shows it.
TEST_F(SimInputTest, WhenThePressesRunOutCtrlBreakIsPressedOnce) {
    Hook hook;
    hook.swallow = [](std::uint32_t, std::uint32_t) { return true; };
    Queue(sim.input, "Ctrl+Break");
    // The counter's starting value; all checks below are relative to it.
    std::int16_t breaks = sim.desktop.GetKeyState(VK_CANCEL);
    ASSERT_TRUE(sim.input.SetKeyboardHook(&Hook::Proc, &hook));
    for (int i = 0; i < 4; ++i)
        sim.input.WaitForInput();
    // Swallowed: the user's own Ctrl+Break was lost.
    EXPECT_EQ(sim.desktop.GetKeyState(VK_CANCEL), breaks);
    EXPECT_EQ(hook.seen.size(), 4u);
    // The queue is empty by now, so this wait makes the break. The one after it adds nothing,
    // which is why the counter grows by one and not by two.
    sim.input.WaitForInput();
    sim.input.WaitForInput();
    EXPECT_EQ(sim.desktop.GetKeyState(VK_CANCEL), breaks + 1);
    // Still the four events of the queued press: the automatic break is not shown to the hook,
    // which would have swallowed it.
    EXPECT_EQ(hook.seen.size(), 4u);
    sim.input.UnhookKeyboard();

    // A Ctrl+Break that is passed on is a break, as the next hook waits for another.
    hook.swallow = [](std::uint32_t, std::uint32_t) { return false; };
    Queue(sim.input, "Ctrl+Break");
    // Installing a hook again also allows one more automatic break.
    ASSERT_TRUE(sim.input.SetKeyboardHook(&Hook::Proc, &hook));
    sim.input.WaitForInput();
    sim.input.WaitForInput();
    // The two waits delivered Ctrl down and Break down, and the second was counted at once, before
    // any release.
    EXPECT_EQ(sim.desktop.GetKeyState(VK_CANCEL), breaks + 2);
    // Three waits: Break up, Ctrl up, and then the empty queue with its automatic break, which
    // takes the counter from 2 to 3 above the start.
    sim.input.WaitForInput();
    sim.input.WaitForInput();
    sim.input.WaitForInput();
    EXPECT_EQ(sim.desktop.GetKeyState(VK_CANCEL), breaks + 3);
    sim.input.UnhookKeyboard();
    // A null procedure is refused.
    EXPECT_FALSE(sim.input.SetKeyboardHook(nullptr, nullptr));
}

TEST_F(SimInputTest, ThePointerStartsAtTheCentreAndMovesClampedToTheScreen) {
    Point p;
    ASSERT_TRUE(sim.input.GetCursorPos(p));
    // The centre of the fixture's 1024 by 768 screen: 1024/2=512 and 768/2=384.
    EXPECT_EQ(p.x, 512);
    EXPECT_EQ(p.y, 384);
    struct Row {
        unsigned flags;
        Point target;
        Point at;
    };
    // The rows build on each other. Flag 0x0001 moves the pointer to the target, held to 0..1023
    // and 0..767, so (1500,900) ends at (1023,767). The flags 0x0002 and 0x0004 do not move it: it
    // stays at the (0,10) of the row before, although their target is (300,300).
    const Row rows[] = {
        {0x0001, {100, 50}, {100, 50}}, {0x0001, {1500, 900}, {1023, 767}},
        {0x0001, {-5, 10}, {0, 10}},    {0x0002, {300, 300}, {0, 10}},
        {0x0004, {300, 300}, {0, 10}},  {0x0001, {1023, 767}, {1023, 767}},
        {0x0001, {0, 0}, {0, 0}},
    };
    for (const Row& row : rows) {
        // The 7 and -3 are there to be found again in the event; the position follows the target
        // alone.
        sim.input.MouseEvent(row.flags, 7, -3, row.target);
        ASSERT_TRUE(sim.input.GetCursorPos(p));
        EXPECT_EQ(p.x, row.at.x);
        EXPECT_EQ(p.y, row.at.y);
    }
    const sim::TraceEvent& e = sim.events.History().back();
    EXPECT_STREQ(e.kind, "mouse");
    // Flags and the two numbers as they were passed. The target is not among the fields.
    ASSERT_EQ(e.fields.size(), 3u);
    EXPECT_EQ(e.fields[0].number, 1);
    EXPECT_EQ(e.fields[1].number, 7);
    EXPECT_EQ(e.fields[2].number, -3);

    // A desktop with another screen starts the pointer at its centre.
    sim::SimDesktop desktop;
    desktop.SetScreen(800, 600);
    // A log and an input object of their own, tied to this desktop, so the fixture's pointer plays
    // no part.
    sim::SimEventLog log(desktop);
    sim::SimInput input(desktop, log);
    ASSERT_TRUE(input.GetCursorPos(p));
    EXPECT_EQ(p.x, 400);
    EXPECT_EQ(p.y, 300);
}

TEST_F(SimInputTest, HardwareInputAndExitWindowsAreRecordedAndTheSessionRefusesToEnd) {
    // Returns the state before the call: enabled at first, then disabled by this very call. Both
    // calls are recorded.
    EXPECT_TRUE(sim.input.EnableHardwareInput(false));
    EXPECT_FALSE(sim.input.EnableHardwareInput(true));
    // False says that the session goes on. The request leaves its traces in the event history and
    // in the desktop's log, and does nothing else that could end the test.
    EXPECT_FALSE(sim.input.ExitWindows(0, 7));
    const auto& events = sim.events.History();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_STREQ(events[0].kind, "hardware-input");
    EXPECT_EQ(events[0].fields[0].number, 0);
    EXPECT_EQ(events[1].fields[0].number, 1);
    EXPECT_STREQ(events[2].kind, "ExitWindows");
    EXPECT_STREQ(events[2].fields[0].name, "code");
    EXPECT_STREQ(events[2].fields[1].name, "reserved");
    EXPECT_EQ(events[2].fields[1].number, 7);
    EXPECT_EQ(sim.desktop.Log().back(), "ExitWindows 0 7");
}

// Goes through Os(), as the interpreter would, to check both the wiring of the service and the
// event each call leaves behind.
TEST_F(SimInputTest, TheServiceIsAbsentUnlessAskedForAndKeepsItsSettings) {
    EXPECT_EQ(Os().service, nullptr);
    sim.servicePresent = true;
    sim.service.SetReadValue(-7);
    // The flag takes effect on installing, so the platform is installed a second time.
    sim.Install();
    ASSERT_EQ(Os().service, &sim.service);
    std::uint16_t flags = 0, first = 0, second = 0;
    Os().service->GetExec(flags, first, second);
    // The settings before any SetExec. The new values below differ from these in all three places,
    // so a setting that was not stored would show.
    EXPECT_EQ(flags, 0x0002);
    EXPECT_EQ(first, 100);
    EXPECT_EQ(second, 50);
    Os().service->SetExec(3, 50, 100);
    Os().service->GetExec(flags, first, second);
    EXPECT_EQ(flags, 3);
    EXPECT_EQ(first, 50);
    EXPECT_EQ(second, 100);
    EXPECT_EQ(Os().service->Read(), -7);
    const std::uint8_t codes[] = {0x00, 0x48, 0xC8};
    Os().service->TypeScanCodes(codes, 3);
    Os().service->Reboot();
    Os().service->Shutdown();

    // The number a call is recorded under, and the names of the fields that follow it.
    struct Want {
        long long function;
        std::vector<std::string> fields;
    };
    // In the order of the calls above: get, set, get, read, type scan codes, reboot, shutdown.
    // SetReadValue sets up the simulation and leaves no event.
    const Want want[] = {
        {3, {}}, {2, {"flags", "first", "second"}}, {3, {}}, {6, {}}, {1, {"bytes"}}, {4, {}},
        {5, {}}};
    const auto& events = sim.events.History();
    ASSERT_EQ(events.size(), std::size(want));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(events[i].kind, "service");
        // One more than listed, for the "function" field at the front. An ASSERT, as the loop
        // below indexes by the expected count.
        ASSERT_EQ(events[i].fields.size(), want[i].fields.size() + 1);
        EXPECT_STREQ(events[i].fields[0].name, "function");
        EXPECT_EQ(events[i].fields[0].number, want[i].function);
        for (std::size_t f = 0; f < want[i].fields.size(); ++f)
            EXPECT_EQ(events[i].fields[f + 1].name, want[i].fields[f]);
    }
    EXPECT_EQ(events[1].fields[1].number, 3);
    // Index 0 is the function number, so the three settings are at 1 to 3.
    EXPECT_EQ(events[1].fields[3].number, 100);
    // Two capital hex digits a byte, separated by spaces. A zero byte is kept and does not end the
    // list.
    EXPECT_EQ(events[4].fields[1].text, "00 48 C8");
}

TEST_F(SimInputTest, EventsGoToTheSinkInOrderAndTheHistoryStaysBounded) {
    std::vector<std::string> seen;
    // Captures the local vector by reference, so the sink must be gone before the vector is; the
    // last line of the test takes it out.
    sim.events.SetSink([&](const sim::TraceEvent& e) { seen.push_back(e.kind); });
    sim.input.EnableHardwareInput(false);
    sim.input.MouseEvent(2, 0, 0, {});
    EXPECT_EQ(seen, (std::vector<std::string>{"hardware-input", "mouse"}));
    // Five events more than the history can hold, besides the two already in it.
    for (std::size_t i = 0; i < sim::SimEventLog::HISTORY_LIMIT + 5; ++i)
        sim.input.MouseEvent(4, 0, 0, {});
    EXPECT_EQ(sim.events.History().size(), sim::SimEventLog::HISTORY_LIMIT);
    // The sink has no such bound: it got 2 + HISTORY_LIMIT + 5 events, including those the history
    // no longer keeps.
    EXPECT_EQ(seen.size(), sim::SimEventLog::HISTORY_LIMIT + 7);
    sim.events.SetSink({});
}

} // namespace
} // namespace tavrin::test
