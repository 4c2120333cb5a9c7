// SENDKEYS and SEND: the key messages each key text gives, against a recording keyboard.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "commands/handlers.h"
#include "interp/dispatch.h"
#include "interp/expressions.h"
#include "interp/parse_line.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_edit.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

// A US layout as far as the tests type, and a log of every key message and keyboard call.
class RecordingKeyboard : public InputApi {
  public:
    std::int16_t VkKeyScan(std::uint8_t c) override {
        if (c >= 'a' && c <= 'z') return static_cast<std::int16_t>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') return static_cast<std::int16_t>(0x100 | c);
        if (c >= '0' && c <= '9') return c;
        switch (c) {
        case ' ':
        case '\t':
            return c;
        case '!':
            return 0x131;
        case '/':
            return 0xBF;
        case '?':
            return 0x1BF;
        case '{':
            return 0x1DB;
        case '}':
            return 0x1DD;
        case 0x80: // a character that needs Ctrl and Alt, as AltGr gives it
            return 0x645;
        }
        return -1;
    }
    std::uint8_t AnsiToOem(std::uint8_t c) override { return c; }
    std::uint32_t OemKeyScan(std::uint8_t c) override {
        std::int16_t r = VkKeyScan(c);
        // Tab has no entry here: its scan code must come from its virtual key.
        if (r == -1 || c == '\t') return 0xFFFFFFFF;
        return (static_cast<std::uint32_t>(r & 0xFF00) << 8) | ScanOf(r & 0xFF);
    }
    unsigned MapVirtualKey(unsigned code, unsigned type) override {
        ++mapCalls;
        return type == 0 ? ScanOf(code) : 0;
    }
    std::string GetKeyNameText(std::uint32_t, int) override { return {}; }
    int ToAscii(unsigned, unsigned, const std::uint8_t*, char*) override { return 0; }
    void GetKeyboardState(std::uint8_t out[256]) override {
        log.push_back("get");
        std::memcpy(out, state, 256);
    }
    void SetKeyboardState(const std::uint8_t in[256]) override {
        std::memcpy(state, in, 256);
        ++sets;
    }
    bool EnableHardwareInput(bool enable) override {
        log.push_back(enable ? "hw on" : "hw off");
        return true;
    }
    void PostKeyMessage(Hwnd target, unsigned message, std::uint32_t wParam,
                        std::uint32_t lParam) override {
        const char* name = message == 0x100   ? "down"
                           : message == 0x101 ? "up"
                           : message == 0x102 ? "char"
                           : message == 0x104 ? "sysdown"
                           : message == 0x105 ? "sysup"
                                              : "?";
        char text[64];
        std::snprintf(text, sizeof text, "%s %X %08X", name, wParam, lParam);
        log.push_back(text);
        targets.push_back(target);
        std::string held;
        if (state[0x12] & 0x80) held += 'A';
        if (state[0x11] & 0x80) held += 'C';
        if (state[0x10] & 0x80) held += 'S';
        heldAtPost.push_back(held);
        // A host that presses the key for real changes the lock key's toggle.
        if (pressToggles && message == 0x100 && wParam == 0x14) state[0x14] ^= 1;
    }
    bool SetKeyboardHook(KeyHookProc, void*) override { return false; }
    void UnhookKeyboard() override {}
    void DropKeyMessage() override {}
    void WaitForInput() override {}
    bool GetCursorPos(Point&) override { return false; }
    void MouseEvent(unsigned, int, int, Point) override {}
    bool ExitWindows(std::uint32_t, std::uint16_t) override { return false; }

    // The key messages only.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const std::string& e : log)
            if (e != "get" && e.rfind("hw", 0) != 0) out.push_back(e);
        return out;
    }

    static unsigned ScanOf(unsigned vk) {
        static const std::map<unsigned, unsigned> scans = {
            {0x08, 0x0E}, {0x09, 0x0F}, {0x0D, 0x1C}, {0x10, 0x2A}, {0x11, 0x1D}, {0x12, 0x38},
            {0x14, 0x3A}, {0x1B, 0x01}, {0x20, 0x39}, {0x21, 0x49}, {0x22, 0x51}, {0x23, 0x4F},
            {0x24, 0x47}, {0x25, 0x4B}, {0x26, 0x48}, {0x27, 0x4D}, {0x28, 0x50}, {0x2D, 0x52},
            {0x2E, 0x53}, {0x13, 0x45}, {0x2C, 0x37}, {0x6A, 0x37}, {0x6B, 0x4E}, {0x6D, 0x4A},
            {0x6E, 0x53}, {0x6F, 0x35}, {0x70, 0x3B}, {0x79, 0x44}, {0x7A, 0x57}, {0x7B, 0x58},
            {0x90, 0x45}, {0x91, 0x46}, {0xBF, 0x35}, {0xDB, 0x1A}, {0xDD, 0x1B},
        };
        static const char rows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
        if (vk >= 'A' && vk <= 'Z') {
            const void* at = std::memchr(rows, static_cast<int>(vk), sizeof rows);
            return 0x10 + static_cast<unsigned>(static_cast<const char*>(at) - rows);
        }
        if (vk >= '1' && vk <= '9') return vk - '1' + 2;
        if (vk == '0') return 0x0B;
        if (vk >= 0x60 && vk <= 0x69) return 0x52; // the keypad digits all share one here
        auto it = scans.find(vk);
        return it == scans.end() ? 0 : it->second;
    }

    std::uint8_t state[256] = {};
    bool pressToggles = false;
    int sets = 0;
    int mapCalls = 0;
    std::vector<std::string> log;
    std::vector<Hwnd> targets;
    std::vector<std::string> heldAtPost;
};

// The sim desktop with a focus window and owners of the test's choosing.
class FocusDesktop : public sim::SimDesktop {
  public:
    Hwnd GetFocus() override { return focus; }
    Hwnd GetWindow(Hwnd window, unsigned relation) override {
        if (relation != GW_OWNER) return SimDesktop::GetWindow(window, relation);
        auto it = owners.find(window);
        return it == owners.end() ? 0 : it->second;
    }

    Hwnd focus = 0x50;
    std::map<Hwnd, Hwnd> owners;
};

class SendKeysTest : public test::SimFixture {
  protected:
    SendKeysTest() { InstallPlatform({&windows, &sim.system, &sim.files, &sim.editor, &keys}); }
    ~SendKeysTest() override { sim.Install(); }

    StatusCode Run(const std::string& text) {
        ParsedLine line;
        StatusCode s = ParseLine(text.c_str(), line);
        if (s == STATUS_OK) s = Dispatch(line);
        ReleaseLineAtoms(line);
        return s;
    }

    FocusDesktop windows;
    RecordingKeyboard keys;
};

using Messages = std::vector<std::string>;

struct KeysRow {
    const char* text; // the key string, as written inside the quotes
    Messages messages;
};

const KeysRow kKeysRows[] = {
    // Plain text; a capital holds Shift without a prefix; shifted symbols too.
    {"ab", {"down 41 001E0001", "up 41 C01E0001", "down 42 00300001", "up 42 C0300001"}},
    {"Hi",
     {"down 10 002A0001", "down 48 00230001", "up 48 C0230001", "up 10 C02A0001",
      "down 49 00170001", "up 49 C0170001"}},
    {"!", {"down 10 002A0001", "down 31 00020001", "up 31 C0020001", "up 10 C02A0001"}},
    {"a b",
     {"down 41 001E0001", "up 41 C01E0001", "down 20 00390001", "up 20 C0390001",
      "down 42 00300001", "up 42 C0300001"}},
    // The layout has the key, the OEM table does not: the scan code of its virtual key.
    {"\t", {"down 9 000F0001", "up 9 C00F0001"}},
    // Prefixes, in any case; press order Alt, Shift, Ctrl and release order Ctrl, Shift, Alt.
    {"/Af", {"down 12 20380001", "sysdown 46 20210001", "sysup 46 E0210001", "sysup 12 E0380001"}},
    {"/cs", {"down 11 001D0001", "down 53 001F0001", "up 53 C01F0001", "up 11 C01D0001"}},
    {"/C/S/Ax",
     {"down 12 20380001", "sysdown 10 202A0001", "sysdown 11 201D0001", "sysdown 58 202D0001",
      "sysup 58 E02D0001", "sysup 11 E01D0001", "sysup 10 E02A0001", "sysup 12 E0380001"}},
    {"/SA", {"down 10 002A0001", "down 41 001E0001", "up 41 C01E0001", "up 10 C02A0001"}},
    // /E makes the next modifier the right-hand one, or else the key itself extended.
    {"/E/Cx", {"down 11 011D0001", "down 58 002D0001", "up 58 C02D0001", "up 11 C11D0001"}},
    {"/e/Af",
     {"down 12 21380001", "sysdown 46 20210001", "sysup 46 E0210001", "sysup 12 E1380001"}},
    {"/E/Sa", {"down 10 012A0001", "down 41 001E0001", "up 41 C01E0001", "up 10 C12A0001"}},
    {"/C/E{UP}", {"down 11 001D0001", "down 26 01480001", "up 26 C1480001", "up 11 C01D0001"}},
    {"/E{UP}", {"down 26 01480001", "up 26 C1480001"}},
    {"{UP}", {"down 26 00480001", "up 26 C0480001"}},
    // Prefixes are for one item only.
    {"/Cab",
     {"down 11 001D0001", "down 41 001E0001", "up 41 C01E0001", "up 11 C01D0001",
      "down 42 00300001", "up 42 C0300001"}},
    // '/' before any other character makes that character the key.
    {"//", {"down BF 00350001", "up BF C0350001"}},
    {"/x", {"down 58 002D0001", "up 58 C02D0001"}},
    {"/?", {"down 10 002A0001", "down BF 00350001", "up BF C0350001", "up 10 C02A0001"}},
    {"/{TAB}", {"down 9 000F0001", "up 9 C00F0001"}},
    // Key names: blanks after the brace, any case, by prefix, first match in table order.
    {"{ enter }", {"down D 001C0001", "up D C01C0001"}},
    {"{Enter}", {"down D 001C0001", "up D C01C0001"}},
    {"{ENTERKEY}", {"down D 001C0001", "up D C01C0001"}},
    {"{DELETE}", {"down 2E 00530001", "up 2E C0530001"}},
    {"{CLEAR}", {"down 14 003A0001", "up 14 C03A0001"}},
    {"{F1}", {"down 70 003B0001", "up 70 C03B0001"}},
    {"{F10}", {"down 79 00440001", "up 79 C0440001"}},
    {"{F12}", {"down 7B 00580001", "up 7B C0580001"}},
    {"{F24}", {"down 87 00000001", "up 87 C0000001"}},
    {"{KP/}", {"down 6F 00350001", "up 6F C0350001"}},
    // The modifier names and unknown names give Shift.
    {"{CTRL}", {"down 10 002A0001", "up 10 C02A0001"}},
    {"{SHIFT}", {"down 10 002A0001", "up 10 C02A0001"}},
    {"{nosuchkey}", {"down 10 002A0001", "up 10 C02A0001"}},
    {"{}", {"down 10 002A0001", "up 10 C02A0001"}},
    // Everything up to the brace is skipped; a missing brace ends the string.
    {"{TAB with words}a",
     {"down 9 000F0001", "up 9 C00F0001", "down 41 001E0001", "up 41 C01E0001"}},
    {"{TAB", {"down 9 000F0001", "up 9 C00F0001"}},
    {"{", {"down 10 002A0001", "up 10 C02A0001"}},
    // Prefixes that reach the end of the string send nothing.
    {"ab/", {"down 41 001E0001", "up 41 C01E0001", "down 42 00300001", "up 42 C0300001"}},
    {"x/A", {"down 58 002D0001", "up 58 C02D0001"}},
    {"x/E", {"down 58 002D0001", "up 58 C02D0001"}},
    {"x/E/C", {"down 58 002D0001", "up 58 C02D0001"}},
    {"/", {}},
    // Characters the layout cannot make come as one WM_CHAR, without their prefixes.
    {"\xE9", {"char E9 C0380001"}},
    {"/A/C\xE9x", {"char E9 C0380001", "down 58 002D0001", "up 58 C02D0001"}},
    {"a\x01", {"down 41 001E0001", "up 41 C01E0001", "char 1 C0380001"}},
    // A character that needs Ctrl and Alt from the layout gets both.
    {"\x80",
     {"down 12 20380001", "sysdown 11 201D0001", "sysdown 45 20120001", "sysup 45 E0120001",
      "sysup 11 E01D0001", "sysup 12 E0380001"}},
};

TEST_F(SendKeysTest, EachKeyTextGivesItsMessages) {
    for (const KeysRow& row : kKeysRows) {
        SCOPED_TRACE(row.text);
        keys.log.clear();
        ASSERT_EQ(Run("SENDKEYS \"" + std::string(row.text) + "\""), STATUS_OK);
        EXPECT_EQ(keys.Messages(), row.messages);
        // Hardware input goes off before the first message and on after the last.
        ASSERT_GE(keys.log.size(), 3u);
        EXPECT_EQ(keys.log.front(), "hw off");
        EXPECT_EQ(keys.log[1], "get");
        EXPECT_EQ(keys.log.back(), "hw on");
    }
}

TEST_F(SendKeysTest, SendIsTheSameCommand) {
    ASSERT_EQ(Run("SEND \"/Cs\""), STATUS_OK);
    EXPECT_EQ(keys.Messages(), (Messages{"down 11 001D0001", "down 53 001F0001", "up 53 C01F0001",
                                         "up 11 C01D0001"}));
}

TEST_F(SendKeysTest, ModifiersAreHeldInTheKeyboardStateOnlyWhileTheirKeyIs) {
    keys.state[0x14] = 0x01;
    keys.state[0x41] = 0x80;
    ASSERT_EQ(Run("SENDKEYS \"/A/C/Sx{TAB}\""), STATUS_OK);
    // Alt down, Shift down, Ctrl down, x, x, Ctrl up, Shift up, Alt up, then the Tab pair.
    EXPECT_EQ(keys.heldAtPost,
              (std::vector<std::string>{"", "A", "AS", "ACS", "ACS", "ACS", "AS", "A", "", ""}));
    EXPECT_EQ(keys.state[0x10], 0);
    EXPECT_EQ(keys.state[0x11], 0);
    EXPECT_EQ(keys.state[0x12], 0);
    EXPECT_EQ(keys.state[0x14], 0x01);
    EXPECT_EQ(keys.state[0x41], 0x80);
    // The modifier scan codes once per command, then one per named key.
    EXPECT_EQ(keys.mapCalls, 4);
}

TEST_F(SendKeysTest, ModifiersFoundHeldAreReleasedEvenByATrailingPrefix) {
    keys.state[0x10] = 0x80;
    keys.state[0x11] = 0x81;
    ASSERT_EQ(Run("SENDKEYS \"/A\""), STATUS_OK);
    EXPECT_TRUE(keys.Messages().empty());
    EXPECT_EQ(keys.state[0x10], 0);
    EXPECT_EQ(keys.state[0x11], 0);
    EXPECT_EQ(keys.log.back(), "hw on");
}

TEST_F(SendKeysTest, APressedLockKeyKeepsTheToggleItGave) {
    keys.pressToggles = true;
    ASSERT_EQ(Run("SENDKEYS \"{CAPSLOCK}a\""), STATUS_OK);
    EXPECT_EQ(keys.state[0x14], 0x01);
}

TEST_F(SendKeysTest, KeysGoToTheEndOfTheFocusWindowsOwnerChain) {
    struct Row {
        Hwnd focus;
        std::map<Hwnd, Hwnd> owners;
        Hwnd target;
    };
    const Row rows[] = {
        {0x50, {}, 0x50},             // a control, which has no owner
        {0x50, {{0x50, 0x60}}, 0x60}, // an owned dialog: its owner
        {0x50, {{0x50, 0x60}, {0x60, 0x70}}, 0x70},
    };
    for (const Row& row : rows) {
        keys.targets.clear();
        windows.focus = row.focus;
        windows.owners = row.owners;
        ASSERT_EQ(Run("SENDKEYS \"A\xE9\""), STATUS_OK);
        EXPECT_EQ(keys.targets, std::vector<Hwnd>(5, row.target));
    }
}

TEST_F(SendKeysTest, FocusIsFoundAgainForEveryItem) {
    // The first key moves the focus, as Alt+F opening a menu or Ctrl+S a dialog would.
    struct MovingFocus : RecordingKeyboard {
        FocusDesktop* desktop = nullptr;
        void PostKeyMessage(Hwnd target, unsigned message, std::uint32_t wParam,
                            std::uint32_t lParam) override {
            RecordingKeyboard::PostKeyMessage(target, message, wParam, lParam);
            desktop->focus = 0x90;
        }
    } moving;
    moving.desktop = &windows;
    InstallPlatform({&windows, &sim.system, &sim.files, &sim.editor, &moving});
    ASSERT_EQ(Run("SENDKEYS \"ab\""), STATUS_OK);
    EXPECT_EQ(moving.targets, (std::vector<Hwnd>{0x50, 0x50, 0x90, 0x90}));
}

TEST_F(SendKeysTest, WithNoFocusNothingIsSent) {
    windows.focus = 0;
    keys.state[0x10] = 0x80;
    ASSERT_EQ(Run("SENDKEYS \"a/Cb\xE9\""), STATUS_OK);
    EXPECT_TRUE(keys.Messages().empty());
    EXPECT_EQ(keys.log.front(), "hw off");
    EXPECT_EQ(keys.log.back(), "hw on");
    EXPECT_EQ(keys.state[0x10], 0);
}

TEST_F(SendKeysTest, ErrorsTouchNothing) {
    struct Row {
        const char* line;
        StatusCode status;
    };
    const Row rows[] = {
        {"SENDKEYS", ERR_MISSING_PARAMETER},   {"SEND", ERR_MISSING_PARAMETER},
        {"SENDKEYS 5", ERR_INVALID_PARAMETER}, {"SENDKEYS Hello", ERR_INVALID_PARAMETER},
        {"SENDKEYS \"\"", ERR_EMPTY_STRING},   {"SEND \"\"", ERR_EMPTY_STRING},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Run(row.line), row.status);
        EXPECT_TRUE(keys.log.empty());
        EXPECT_EQ(keys.sets, 0);
        EXPECT_EQ(keys.mapCalls, 0);
    }
}

TEST_F(SendKeysTest, AtMost254CharactersAreTyped) {
    ParsedLine line;
    line.code = 15;
    line.count = 1;
    line.kind[0] = PARAM_STRING;
    line.noAtoms = true;
    std::memset(line.texts, 'a', 300);
    line.textLength[0] = 300;
    ASSERT_EQ(SendKeysCommand(line), STATUS_OK);
    EXPECT_EQ(keys.Messages().size(), 2u * 254u);
}

// The same commands over the whole simulated desktop: the keys reach an edit control.
class SendKeysSimTest : public test::SimFixture {
  protected:
    StatusCode Run(const std::string& text) {
        ParsedLine line;
        StatusCode s = ParseLine(text.c_str(), line);
        if (s == STATUS_OK) s = Dispatch(line);
        ReleaseLineAtoms(line);
        return s;
    }
    std::string EditText() { return sim.desktop.GetWindowText(edit, 1000); }

    Hwnd edit = 0;
};

TEST_F(SendKeysSimTest, TextAndLockKeysReachTheFocusEdit) {
    edit = sim::OpenFocusWindow(sim.desktop, "Pad");
    ASSERT_NE(edit, 0u);
    sim.desktop.SetActive(sim.desktop.FindTitle("Pad"));
    sim.desktop.SetFocusWindow(edit);
    ASSERT_EQ(Run("SENDKEYS \"Hello, World!{BACK}?\""), STATUS_OK);
    EXPECT_EQ(EditText(), "Hello, World?");
    ASSERT_EQ(Run("KEYON CAPS"), STATUS_OK);
    ASSERT_EQ(Run("SEND \" aB\""), STATUS_OK);
    EXPECT_EQ(EditText(), "Hello, World? Ab");
    char out[MAX_LINE + 1] = {};
    ASSERT_EQ(EvalStringExpression("LEDS", out), SCAN_END);
    EXPECT_STREQ(out, "C  ");
}

} // namespace
} // namespace tavrin
