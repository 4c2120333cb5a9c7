// SIZE, MOVE and the alignment commands: parameter shapes, the kept size and the alignment table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/handlers.h"
#include "interp/command_table.h"
#include "window_fakes.h"

namespace tavrin::test {
namespace {

using GeometryTest = WindowFixture;

// Runs SIZE, MOVE and the alignment commands against fake windows and compares the logged calls
// with exact text. A logged call reads "move", the window handle, then x, y, width and height, so
// a test sees both what a command changed and what it kept. Scripts go through the editor text and
// RunScript, and their failures show up as message boxes; one test instead hands SizeMoveCommand
// lines built by hand. The two large script tables build a new environment per case, so calls and
// boxes do not carry over.
const char* const kMissing = "Missing parameter(s)";
const char* const kInvalid = "Invalid parameter(s)";
const char* const kEmpty =
    "An empty string was used for a parameter which requires a non-empty string";
const char* const kNoTitle = "No window exists with the title specified";

// A single parameter, as in "MOVE TO", is reported as missing, while two or more in a wrong shape,
// as in "MOVE TO 10", are invalid. Surplus parameters are ignored. A quoted title matches the
// start of a window's title without regard to case, so "target w" finds "Target Window". 70000
// does not fit in 16 bits and is refused in either place.
TEST_F(GeometryTest, SizeAndMoveTakeTheirWindowAndTwoNumbers) {
    // The active window is 100 x 200 at (10, 20); "Target Window" 300 x 200 at (100, 50).
    struct Case {
        const char* script;
        const char* move; // "A" or "T" and the four numbers, or "" for no call
        // nullptr means that no message box may appear.
        const char* error = nullptr;
    } cases[] = {
        {"SIZE 300 200", "A 10 20 300 200"},
        {"MOVE 0 0", "A 0 0 100 200"},
        {"#X = -30\n#Y = -40\nMOVE #X #Y", "A -30 -40 100 200"},
        {"SIZE -5 0", "A 10 20 -5 0"},
        {"MOVE 1 2 3", "A 1 2 100 200"},
        {"MOVE TO 10 20", "A 10 20 100 200"},
        // A bare word in first place is no title.
        {"MOVE Target 10 20", "A 10 20 100 200"},
        {"MOVE \"Target\" TO 10 20", "T 10 20 300 200"},
        {"move \"target w\" 10 20", "T 10 20 300 200"},
        {"#W = 9\nSIZE #W 4", "A 10 20 9 4"},
        {"SIZE", "", kMissing},
        {"SIZE 300", "", kMissing},
        {"MOVE TO", "", kMissing},
        {"SIZE \"Target\" 300", "", kInvalid},
        {"MOVE TO 10", "", kInvalid},
        {"MOVE TO TO 10 20", "", kInvalid},
        {"MOVE 70000 20", "", kInvalid},
        {"MOVE 10 70000", "", kInvalid},
        {"MOVE 10 \"20\"", "", kInvalid},
        {"MOVE @A @A 10", "", kInvalid},
        {"MOVE \"\" 10 20", "", kEmpty},
        {"MOVE \"Nobody\" 10 20", "", kNoTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SimEnvironment fresh;
        FakeWindows w{fresh.sim.desktop, fresh.sim.editor.MainWindow()};
        // Has to precede RunScript, so that the commands reach this case's fake windows and not
        // those of the fixture.
        InstallPlatform({&w, &fresh.sim.system, &fresh.sim.files, &fresh.sim.editor,
                         &fresh.sim.input, nullptr, &fresh.sim.dialogs});
        Hwnd a = w.Add("Active");
        Hwnd t = w.Add("Target Window");
        w.SetRect(a, {10, 20, 110, 220});
        w.SetRect(t, {100, 50, 400, 250});
        w.active = a;
        fresh.sim.editor.SetText(c.script);
        RunScript();
        std::vector<std::string> moves;
        if (*c.move) {
            std::string m = c.move;
            // The letter is replaced by the handle and the rest keeps its leading space: "A 0 0
            // 100 200" becomes "move ", the handle of a, then " 0 0 100 200".
            moves.push_back("move " + std::to_string(m[0] == 'A' ? a : t) + m.substr(1));
        }
        EXPECT_EQ(w.calls, moves);
        std::vector<std::string> boxes;
        if (c.error) boxes.push_back(FailureOn(c.error, 1));
        EXPECT_EQ(fresh.sim.desktop.Boxes().size(), boxes.size());
        // The size check above does not stop the test, so the loop is bounded by both lists to
        // stay in range when they differ.
        for (std::size_t i = 0; i < boxes.size() && i < fresh.sim.desktop.Boxes().size(); ++i)
            EXPECT_EQ(fresh.sim.desktop.Boxes()[i].text, boxes[i]);
    }
}

// The lines are built by hand to give the first parameter the kind PARAM_HANDLE. The window is
// then taken from the handle, so t moves although a is active.
TEST_F(GeometryTest, AHandleParameterNamesItsWindowAsItIs) {
    Hwnd a = win.Add("Active");
    Hwnd t = win.Add("Target");
    win.active = a;
    struct Case {
        std::int16_t code;
        std::vector<std::int16_t> kinds;
        Hwnd handle;
        std::vector<std::string> calls;
    } cases[] = {
        {CMD_MOVE,
         {PARAM_HANDLE, PARAM_INTEGER, PARAM_INTEGER},
         t,
         {"move " + H(t) + " 5 6 300 200"}},
        {CMD_SIZE,
         {PARAM_HANDLE, PARAM_WORD, PARAM_INTEGER, PARAM_INTEGER},
         t,
         {"move " + H(t) + " 100 50 5 6"}},
        // A handle that names no window has no rectangle to keep.
        {CMD_MOVE, {PARAM_HANDLE, PARAM_INTEGER, PARAM_INTEGER}, 0x6FFF, {}},
        {CMD_MOVE, {PARAM_HANDLE, PARAM_HANDLE, PARAM_INTEGER}, t, {}},
    };
    for (const Case& c : cases) {
        win.calls.clear();
        // Put back for each case, so that the kept position 100 50 and size 300 200 do not depend
        // on the case before.
        win.SetRect(t, {100, 50, 400, 250});
        ParsedLine line;
        line.code = c.code;
        line.count = static_cast<std::int16_t>(c.kinds.size());
        for (int i = 0; i < line.count; ++i) {
            line.kind[i] = c.kinds[i];
            // The last two values become 5 and 6 and the others 0: four parameters give 0, 0, 5, 6
            // before the handle replaces the first.
            line.value[i] = i == line.count - 1 ? 6 : i == line.count - 2 ? 5 : 0;
        }
        line.value[0] = static_cast<std::int32_t>(c.handle);
        // The last row alone has a handle where a number belongs. The unknown handle 0x6FFF is no
        // error: the command succeeds and moves nothing.
        StatusCode expected = c.kinds[1] == PARAM_HANDLE ? ERR_INVALID_PARAMETER : STATUS_OK;
        EXPECT_EQ(SizeMoveCommand(line), expected);
        EXPECT_EQ(win.calls, c.calls);
    }
}

TEST_F(GeometryTest, MoveKeepsTheSizeWhileWidthAndHeightCountOneMore) {
    Hwnd a = win.Add("Active");
    win.SetRect(a, {10, 20, 110, 220});
    win.active = a;
    // The rectangle is 110 - 10 = 100 wide and 220 - 20 = 200 high, and MOVE and CENTER keep that.
    // CENTER gives (1024 - 100) / 2 = 462 and (768 - 200) / 2 = 284. WIDTH and HEIGHT return 101
    // and 201, so passing them back to SIZE enlarges the window by one each way.
    Run("MOVE 0 0\nCENTER\nMOVE 0 0\n#W = WIDTH\n#H = HEIGHT\nSIZE #W #H");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(win.calls, (std::vector<std::string>{
                             "move " + H(a) + " 0 0 100 200", "move " + H(a) + " 462 284 100 200",
                             "move " + H(a) + " 0 0 100 200", "move " + H(a) + " 0 0 101 201"}));
}

// LEFT and RIGHT keep y, TOP and BOTTOM keep x, and CENTER sets both. RIGHT is the screen width
// less the window width, 1024 - 300 = 724; CENTER halves that to 362. For 801 on 640 the
// difference is -161, and its half is -80, not -81. Parameters after these commands are ignored
// without an error.
TEST_F(GeometryTest, AlignmentCommandsPlaceTheActiveWindowOnTheScreen) {
    struct Case {
        int cx, cy;
        // Left, top, right and bottom, so {50, 60, 251, 161} is 201 wide and 101 high.
        Rect rect;
        const char* command;
        int x, y;
    } cases[] = {
        // Even extent 300 x 200 on 1024 x 768.
        {1024, 768, {10, 20, 310, 220}, "CENTER", 362, 284},
        {1024, 768, {10, 20, 310, 220}, "LEFT", 0, 20},
        {1024, 768, {10, 20, 310, 220}, "RIGHT", 724, 20},
        {1024, 768, {10, 20, 310, 220}, "TOP", 10, 0},
        {1024, 768, {10, 20, 310, 220}, "BOTTOM", 10, 568},
        // Odd extent 301 x 201: the half is truncated.
        {1024, 768, {10, 20, 311, 221}, "CENTER", 361, 283},
        {1024, 768, {10, 20, 311, 221}, "RIGHT", 723, 20},
        {1024, 768, {10, 20, 311, 221}, "BOTTOM", 10, 567},
        // Larger than a 640 x 480 screen: negative, truncated toward zero.
        {640, 480, {0, 0, 800, 600}, "CENTER", -80, -60},
        {640, 480, {0, 0, 801, 601}, "CENTER", -80, -60},
        {640, 480, {5, 5, 803, 605}, "CENTER", -79, -60},
        {640, 480, {0, 0, 801, 601}, "RIGHT", -161, 0},
        {640, 480, {0, 0, 801, 601}, "BOTTOM", 0, -121},
        {640, 480, {50, 60, 251, 161}, "RIGHT", 439, 60},
        {640, 480, {50, 60, 251, 161}, "BOTTOM", 50, 379},
        {640, 480, {50, 60, 251, 161}, "CENTER 1 \"x\" WORD", 219, 189},
        {640, 480, {50, 60, 251, 161}, "left @A", 0, 60},
    };
    for (const Case& c : cases) {
        std::string what = std::string(c.command) + " on " + std::to_string(c.cx);
        SimEnvironment fresh;
        FakeWindows w{fresh.sim.desktop, fresh.sim.editor.MainWindow()};
        InstallPlatform({&w, &fresh.sim.system, &fresh.sim.files, &fresh.sim.editor,
                         &fresh.sim.input, nullptr, &fresh.sim.dialogs});
        // The screen size has to be set before the script runs, since the expected positions are
        // computed from it.
        w.cx = c.cx;
        w.cy = c.cy;
        Hwnd a = w.Add("Active");
        w.SetRect(a, c.rect);
        w.active = a;
        fresh.sim.editor.SetText(c.command);
        RunScript();
        EXPECT_TRUE(fresh.sim.desktop.Boxes().empty()) << what;
        // Alignment must not change the extent, so the expected call repeats the width and height
        // of the original rectangle.
        int width = c.rect.right - c.rect.left, height = c.rect.bottom - c.rect.top;
        EXPECT_EQ(w.calls,
                  (std::vector<std::string>{"move " + std::to_string(a) + " " +
                                            std::to_string(c.x) + " " + std::to_string(c.y) + " " +
                                            std::to_string(width) + " " + std::to_string(height)}))
            << what;
    }
}

TEST_F(GeometryTest, WithoutAnActiveWindowNothingMoves) {
    // This window exists but is not made active; the commands must not fall back on it, and they
    // report no error either.
    win.Add("Other");
    Run("SIZE 10 10\nMOVE TO 1 2\nCENTER\nLEFT\nRIGHT\nTOP\nBOTTOM");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(win.calls.empty());
}

} // namespace
} // namespace tavrin::test
