// KEYON, KEYOFF and TOGGLE against a recording keyboard-state table, and LEDS reading it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/handlers.h"
#include "interp/command_table.h"
#include "interp/dispatch.h"
#include "interp/expressions.h"
#include "interp/parse_line.h"
#include "platform/sim/sim_desktop.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

// One key-state table behind both GetKeyboardState and the desktop's GetKeyState.
class StateTable : public InputApi {
  public:
    // The overrides from here to AnsiToOem's neighbours give fixed answers and log nothing; the
    // log holds only state reads and writes, hardware switching and posted keys.
    std::int16_t VkKeyScan(std::uint8_t) override { return -1; }
    std::uint8_t AnsiToOem(std::uint8_t c) override { return c; }
    std::uint32_t OemKeyScan(std::uint8_t) override { return 0xFFFFFFFF; }
    unsigned MapVirtualKey(unsigned, unsigned) override { return 0; }
    std::string GetKeyNameText(std::uint32_t, int) override { return {}; }
    int ToAscii(unsigned, unsigned, const std::uint8_t*, char*) override { return 0; }
    void GetKeyboardState(std::uint8_t out[256]) override {
        log.push_back("get");
        std::memcpy(out, state, 256);
    }
    void SetKeyboardState(const std::uint8_t in[256]) override {
        log.push_back("set");
        std::memcpy(state, in, 256);
    }
    // Returns the setting that was in force before the call, which lets a caller put it back
    // afterwards.
    bool EnableHardwareInput(bool enable) override {
        log.push_back(enable ? "hw on" : "hw off");
        bool previous = hardware;
        hardware = enable;
        return previous;
    }
    // No expected log contains "key", so a command that posted a key message would fail the
    // comparison.
    void PostKeyMessage(Hwnd, unsigned, std::uint32_t, std::uint32_t) override {
        log.push_back("key");
    }
    bool SetKeyboardHook(KeyHookProc, void*) override { return false; }
    void UnhookKeyboard() override {}
    void DropKeyMessage() override {}
    void WaitForInput() override {}
    bool GetCursorPos(Point&) override { return false; }
    void MouseEvent(unsigned, int, int, Point) override {}
    bool ExitWindows(std::uint32_t, std::uint16_t) override { return false; }

    // Indexed by virtual key: bit 0x80 means held down, bit 0x01 means toggled on.
    std::uint8_t state[256] = {};
    bool hardware = true;
    std::vector<std::string> log;
};

class SharedStateDesktop : public sim::SimDesktop {
  public:
    // Keeps a reference, so the table must outlive this desktop.
    explicit SharedStateDesktop(StateTable& table) : table_(table) {}
    std::int16_t GetKeyState(int vk) override {
        std::uint8_t b = table_.state[vk & 0xFF];
        // Widens the table's byte to the form GetKeyState returns: 0x80 becomes a negative value
        // and bit 0 stays the toggle. For example 0x81 gives 0xFF81, which is -127, and 0x01 gives
        // 1.
        return static_cast<std::int16_t>((b & 0x80 ? 0xFF80 : 0) | (b & 1));
    }

  private:
    StateTable& table_;
};

class LockKeysTest : public test::SimFixture {
  protected:
    LockKeysTest() { InstallPlatform({&windows, &sim.system, &sim.files, &sim.editor, &keys}); }
    // Puts the simulated platform back before keys and windows are destroyed, so that the
    // installed platform does not keep pointers to them.
    ~LockKeysTest() override { sim.Install(); }

    StatusCode Run(const std::string& text) {
        ParsedLine line;
        StatusCode s = ParseLine(text.c_str(), line);
        if (s == STATUS_OK) s = Dispatch(line);
        ReleaseLineAtoms(line);
        return s;
    }
    std::string Leds() {
        char out[MAX_LINE + 1] = {};
        EXPECT_EQ(EvalStringExpression("LEDS", out), SCAN_END);
        return out;
    }

    // Must be declared before windows, which is constructed with a reference to it.
    StateTable keys;
    SharedStateDesktop windows{keys};
};

// The byte is replaced, not just its toggle bit: KEYON gives 0x01, KEYOFF gives 0x00, and TOGGLE
// flips bit 0 and drops the held bit, so 0x80 becomes 0x01 and 0x81 becomes 0x00.
TEST_F(LockKeysTest, EachCommandWritesTheWholeByte) {
    struct Row {
        const char* line;
        int vk;
        std::uint8_t before;
        std::uint8_t after;
    };
    // The words show that the first letter is enough, in either case and with or without quotes:
    // "S" and even "Shift" reach Scroll Lock at 0x91.
    const Row rows[] = {
        {"KEYON NUMLOCK", 0x90, 0x00, 0x01},   {"KEYON NUMLOCK", 0x90, 0x01, 0x01},
        {"KEYON Num", 0x90, 0x80, 0x01},       {"KEYON CAPS", 0x14, 0x81, 0x01},
        {"KEYOFF CAPS", 0x14, 0x01, 0x00},     {"KEYOFF capslock", 0x14, 0x00, 0x00},
        {"KEYOFF \"caps\"", 0x14, 0x81, 0x00}, {"KEYOFF S", 0x91, 0x80, 0x00},
        {"TOGGLE SCROLL", 0x91, 0x00, 0x01},   {"TOGGLE scroll", 0x91, 0x01, 0x00},
        {"TOGGLE Shift", 0x91, 0x80, 0x01},    {"TOGGLE \"N\"", 0x90, 0x81, 0x00},
        {"KEYON \"caps\"", 0x14, 0x00, 0x01},  {"KEYON Shift", 0x91, 0x00, 0x01},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // The order matters: fill every byte with a marker, clear the break key, then set the key
        // under test. A write to another key then shows as a byte that is no longer 0x80.
        std::memset(keys.state, 0x80, sizeof keys.state);
        keys.state[VK_CANCEL] = 0; // a change there reads as Ctrl+Break
        keys.state[row.vk] = row.before;
        keys.log.clear();
        ASSERT_EQ(Run(row.line), STATUS_OK);
        EXPECT_EQ(keys.state[row.vk], row.after);
        for (int vk = 0; vk < 256; ++vk)
            if (vk != row.vk && vk != VK_CANCEL) {
                EXPECT_EQ(keys.state[vk], 0x80) << vk;
            }
        // Hardware input is off while the table is read, changed and written back, and is switched
        // on again last.
        EXPECT_EQ(keys.log, (std::vector<std::string>{"hw off", "get", "set", "hw on"}));
    }
}

TEST_F(LockKeysTest, HardwareInputIsLeftAsItWas) {
    // With input already off, the closing call must pass on the previous setting, so the log ends
    // in "hw off" and not "hw on".
    keys.hardware = false;
    ASSERT_EQ(Run("KEYON CAPS"), STATUS_OK);
    EXPECT_FALSE(keys.hardware);
    EXPECT_EQ(keys.log, (std::vector<std::string>{"hw off", "get", "set", "hw off"}));
}

TEST_F(LockKeysTest, ToggleTwiceGivesTheFirstState) {
    // Starts with the key on, so the toggles go 0x01, 0x00, 0x01.
    keys.state[0x91] = 0x01;
    ASSERT_EQ(Run("TOGGLE SCROLL"), STATUS_OK);
    ASSERT_EQ(Run("TOGGLE SCROLL"), STATUS_OK);
    EXPECT_EQ(keys.state[0x91], 0x01);
}

TEST_F(LockKeysTest, LedsShowsWhatTheCommandsSet) {
    // LEDS is always three characters here, in the order caps, num, scroll, with a blank for each
    // light that is off.
    EXPECT_EQ(Leds(), "   ");
    ASSERT_EQ(Run("KEYON CAPS"), STATUS_OK);
    EXPECT_EQ(Leds(), "C  ");
    ASSERT_EQ(Run("KEYON NUM"), STATUS_OK);
    ASSERT_EQ(Run("TOGGLE SCROLL"), STATUS_OK);
    EXPECT_EQ(Leds(), "CNS");
    ASSERT_EQ(Run("KEYOFF CAPS"), STATUS_OK);
    EXPECT_EQ(Leds(), " NS");
}

TEST_F(LockKeysTest, ErrorsTouchNothing) {
    struct Row {
        const char* line;
        StatusCode status;
    };
    // The kind is checked before the text: the number 1 is an invalid parameter, while the string
    // "1" is an invalid key option.
    const Row rows[] = {
        {"KEYON", ERR_MISSING_PARAMETER},
        {"KEYOFF", ERR_MISSING_PARAMETER},
        {"TOGGLE", ERR_MISSING_PARAMETER},
        {"KEYON 1", ERR_INVALID_PARAMETER},
        {"TOGGLE 70000", ERR_INVALID_PARAMETER},
        {"KEYON NUMAPPS", ERR_INVALID_PARAMETER}, // an integer keyword, not a word
        {"KEYON \"\"", ERR_EMPTY_STRING},
        {"KEYON X", ERR_INVALID_KEY_OPTION},
        {"KEYOFF \" caps\"", ERR_INVALID_KEY_OPTION},
        {"TOGGLE \"1\"", ERR_INVALID_KEY_OPTION},
        {"KEYON CPU", ERR_INVALID_KEY_OPTION}, // the string "80386"
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Run(row.line), row.status);
        // The log is not cleared between rows, so this also proves that the checks come before
        // hardware input is switched off.
        EXPECT_TRUE(keys.log.empty());
    }
}

TEST_F(LockKeysTest, ABareWordWithoutItsTextIsFatal) {
    // Built by hand and given straight to the handler, bypassing the parser and Dispatch, to pair
    // a word parameter with the value 0.
    ParsedLine line;
    line.code = CMD_KEYON;
    line.count = 1;
    line.kind[0] = PARAM_WORD;
    line.value[0] = 0;
    EXPECT_EQ(LockKeyCommand(line), STATUS_FATAL);
    EXPECT_TRUE(keys.log.empty());
}

} // namespace
} // namespace tavrin
