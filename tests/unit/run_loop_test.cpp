// The run loop: its boxes, the break paths, the resets and what it releases.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "interp/atoms.h"
#include "interp/run_loop.h"
#include "interp/run_state.h"
#include "interp/variables.h"
#include "platform/sim/ini_file.h"
#include "platform/sim/sim_platform.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;

// Drives RunScript against a simulated platform and judges each run by what it leaves behind:
// boxes on the desktop, the window log, g_run, g_vars and the atom count. A test may first queue
// box answers or hook the desktop's peeks; Run then puts the script into the editor and runs it,
// and the checks follow. Because the interpreter's state is global, SetUp resets g_run and the
// atoms, and tests that loop over scripts call it again to get an empty desktop for each. What
// Boxes() returns belongs to the current os_ and must not be kept past its reset.
class RunLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The old platform goes first because a test may call SetUp again without a TearDown
        // between; its WIN.INI lies in the folder that is replaced next.
        os_.reset();
        folder_ = std::make_unique<test::TempFolder>();
        dir_ = folder_->Path();
        os_ = std::make_unique<sim::SimPlatform>((dir_ / "WIN.INI").string());
        os_->Install();
        Atoms().Reset();
        g_run = InterpreterState{};
    }
    void TearDown() override {
        // The platform goes before the folder that holds its WIN.INI. Resetting an empty pointer
        // does nothing, so a test can call TearDown itself and the framework can call it once
        // more.
        os_.reset();
        folder_.reset();
    }
    void Run(const std::string& script) {
        os_->editor.SetText(script);
        RunScript();
    }
    const std::deque<sim::SimBox>& Boxes() { return os_->desktop.Boxes(); }

    std::unique_ptr<test::TempFolder> folder_;
    fs::path dir_;
    std::unique_ptr<sim::SimPlatform> os_;
};

TEST_F(RunLoopTest, EmptyEditorRunsNothing) {
    Run("");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(g_run.failureBoxShown);
}

TEST_F(RunLoopTest, FailureBoxesHaveTheirTextsCaptionsAndStyles) {
    struct Case {
        const char* script;
        const char* text;
        const char* caption;
        unsigned style;
    } cases[] = {
        {"NOSUCH", "Unknown command on line 1.\n\nContinue with next line?", "Tavrin", 52},
        {"\r\n\r\n#A 5",
         "Expected to find an equal sign for the equation begun on line 3.\n\n"
         "Continue with next line?",
         "Tavrin", 52},
        {"\r\n\r\n\r\nMESSAGE", "Missing parameter(s) on line 4.  Continue with next line?",
         "Tavrin - Error", 4},
        {"FORMAT A:", "You cannot use the command specified on line 1.  Continue with next line?",
         "Tavrin - Error", 4},
        {"REBOOT", "You cannot use the command specified on line 1.  Continue with next line?",
         "Tavrin - Error", 4},
        {"\r\nIF #A = \"x\" THEN BEEP",
         "An unknown and/or unrecoverable error has occurred on line 2.  Terminating current "
         "batch job.  Please report the problem to Norvask.",
         "Tavrin - Fatal Error #7", 16},
    };
    for (const Case& c : cases) {
        // A new desktop for each row makes box 0 that row's own box. If the ASSERT below leaves
        // the test early, the framework's TearDown still releases the platform.
        SetUp();
        Run(c.script);
        ASSERT_EQ(Boxes().size(), 1u) << c.script;
        EXPECT_EQ(Boxes()[0].text, c.text);
        EXPECT_EQ(Boxes()[0].caption, c.caption);
        EXPECT_EQ(Boxes()[0].style, c.style);
        EXPECT_EQ(Boxes()[0].owner, os_->editor.MainWindow());
        EXPECT_TRUE(g_run.failureBoxShown);
        TearDown();
    }
}

// Yes after BAD1 lets BAD2 run and fail; No after BAD2 ends the run, so BAD3 never adds a third
// box.
TEST_F(RunLoopTest, NoEndsTheRunAndYesGoesOn) {
    os_->desktop.QueueAnswer(IDYES);
    os_->desktop.QueueAnswer(IDNO);
    Run("BAD1\r\nBAD2\r\nBAD3");
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(RunLoopTest, FatalBoxEndsTheRunWithoutAQuestion) {
    // The second line would add a box of its own if the run went on, so a count of one proves that
    // it ended.
    Run("IF #A = \"x\" THEN BEEP\r\nMESSAGE \"never\"");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].style, MB_ICONHAND);
}

TEST_F(RunLoopTest, EndAndStopEndTheRun) {
    Run("MESSAGE \"a\"\r\nEND\r\nMESSAGE \"b\"");
    ASSERT_EQ(Boxes().size(), 1u);
    // Starts over with no boxes; otherwise the box "a" from the first script would be counted with
    // the one from STOP.
    SetUp();
    Run("STOP \"s\"\r\nMESSAGE \"b\"");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].style, MB_ICONSTOP);
    // The box on the desktop is STOP's own message, which must not count as a failure report.
    EXPECT_FALSE(g_run.failureBoxShown);
}

// A failing line that also ends the run is still named by its own number.
TEST_F(RunLoopTest, FailureThatEndsTheRunNamesItsOwnLine) {
    struct Case {
        const char* script;
        // Null where the row expects no failure box.
        const char* text;
    } cases[] = {
        {"STOP\r\nMESSAGE \"b\"", "Missing parameter(s) on line 1.  Continue with next line?"},
        {"MESSAGE \"a\"\r\nIF 1 THEN STOP \"x\" BOGUS\r\nMESSAGE \"c\"",
         "Invalid parameter(s) on line 2.  Continue with next line?"},
        {"\r\nEND BOGUS\r\nMESSAGE \"c\"", nullptr}, // END takes no parameters: no failure
    };
    for (const Case& c : cases) {
        SetUp();
        Run(c.script);
        std::vector<std::string> failures;
        // STOP and MESSAGE show boxes too, so the failure reports are picked out by their caption
        // before they are counted.
        for (const sim::SimBox& b : Boxes())
            if (b.caption == "Tavrin - Error") failures.push_back(b.text);
        if (c.text) {
            ASSERT_EQ(failures.size(), 1u) << c.script;
            EXPECT_EQ(failures[0], c.text);
        } else {
            EXPECT_TRUE(failures.empty()) << c.script;
        }
        for (const sim::SimBox& b : Boxes())
            EXPECT_NE(b.text, "c") << "the run ends after STOP and END";
        TearDown();
    }
    SetUp();
    // With a trap set, the failing STOP jumps to :Fix instead of ending the run. No box appears,
    // and the handler stores ERRLINE, 2, in #A and the error code in #B. Had STOP ended the run,
    // both would have stayed 0.
    Run("ONERR Fix\r\nSTOP\r\nEND\r\n:Fix\r\n#A = ERRLINE\r\n#B = ERRVAL");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(g_vars.integers[0], 2);
    EXPECT_EQ(g_vars.integers[1], ERR_MISSING_PARAMETER);
}

// A comma right after `&` leaves an empty word, which no handler may see.
TEST_F(RunLoopTest, EmptyBareWordIsAParseFailure) {
    for (const char* line :
         {"SETATTR \"NOTE.TXT\" & ,READONLY", "MESSAGE \"a\" & ,X", "COPY \"A\" & ,B"}) {
        SetUp();
        Run(line);
        ASSERT_EQ(Boxes().size(), 1u) << line;
        EXPECT_EQ(Boxes()[0].text, "Out of memory error on line 1.\n\nContinue with next line?");
        // A line that fails halfway through parsing must still give back whatever atoms it took
        // before the empty word.
        EXPECT_EQ(Atoms().Used(), 0);
        TearDown();
    }
}

TEST_F(RunLoopTest, BreakDuringACommandShowsUserBreakAfterIt) {
    os_->desktop.SetBoxHandler([this](const sim::SimBox& box) {
        // Only the first message presses the key; the USER_BREAK box comes through this same
        // handler and must not press it again.
        if (box.text == "first") {
            os_->desktop.PressBreak();
            os_->desktop.PressBreak(); // pressed and released: still a change
        }
        return IDOK;
    });
    Run("MESSAGE \"first\"\r\nMESSAGE \"second\"");
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].text, "USER_BREAK");
    EXPECT_EQ(Boxes()[1].caption, "Tavrin");
    EXPECT_EQ(Boxes()[1].style, MB_OK);
    EXPECT_TRUE(g_run.breakSeen);
}

TEST_F(RunLoopTest, BreakBetweenLinesEndsSilently) {
    // The press comes while the loop is peeking for messages, not while a command is running, and
    // that is why no USER_BREAK box is expected here.
    os_->desktop.onPeek = [this] { os_->desktop.PressBreak(); };
    Run("#A = 1\r\nMESSAGE \"never\"");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(g_run.breakSeen);
}

TEST_F(RunLoopTest, BreakIsNeverTrapped) {
    int peeks = 0;
    os_->desktop.onPeek = [this, &peeks] {
        // The script is an endless GOTO loop, so only this press on the 50th peek ends it. If the
        // loop missed the break, the test would hang rather than fail.
        if (++peeks == 50) os_->desktop.PressBreak();
    };
    Run("ONERR 2\r\n:L\r\nGOTO L");
    EXPECT_TRUE(g_run.breakSeen);
    // Trapping is on, yet the break leaves no error record: it is not handled as a failure of the
    // line.
    EXPECT_EQ(g_run.errLine, 0);
}

TEST_F(RunLoopTest, LineAndVariableAtomsAreReleased) {
    // Covers text held in lettered variables, in a high array element and in 2000 elements filled
    // by a loop, besides the words of the lines themselves. A count of zero means the run releases
    // its variables' atoms as well as each line's.
    Run("$A = \"one\"\r\n$Z = \"two\" & \"x\"\r\n$[999] = \"three\"\r\nMESSAGE \"m\" \"c\" OK\r\n"
        "FOR #I = 1 TO 2000\r\n$[#I] = \"e\" & $#I\r\nNEXT");
    EXPECT_EQ(Atoms().Used(), 0);
}

TEST_F(RunLoopTest, RunStartsFreshButErrorRecordOutlivesIt) {
    Run("ONERR 2\r\n#A = 1/0\r\n#B = 5\r\n$C = \"c\"");
    EXPECT_EQ(g_run.errLine, 2);
    EXPECT_EQ(g_run.errVal, ERR_DIVIDE_BY_ZERO);
    EXPECT_EQ(g_vars.integers[1], 5);
    Run("#A = 1/0"); // trapping is off again: the failure is reported
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(g_run.errLine, 2);
    EXPECT_EQ(g_vars.integers[1], 0);
}

TEST_F(RunLoopTest, MainWindowIsHiddenDuringTheRunAndShownAfter) {
    Hwnd main = os_->editor.MainWindow();
    bool hiddenDuring = false;
    os_->desktop.SetBoxHandler([&](const sim::SimBox&) {
        hiddenDuring = !os_->desktop.Find(main)->visible;
        return IDOK;
    });
    // Drops entries made before the run, so that the first and last ones are the run's own.
    os_->desktop.ClearLog();
    Run("MESSAGE \"x\"");
    EXPECT_TRUE(hiddenDuring);
    const auto& log = os_->desktop.Log();
    ASSERT_GE(log.size(), 2u);
    // The trailing numbers are the show commands: 0 is SW_HIDE and 8 is SW_SHOWNA, which shows the
    // window without activating it.
    EXPECT_EQ(log.front(), "ShowWindow " + std::to_string(main) + " 0");
    EXPECT_EQ(log.back(), "ShowWindow " + std::to_string(main) + " 8");
}

TEST_F(RunLoopTest, MouseSpeedIsWrittenOnlyWhenMissing) {
    std::string ini = (dir_ / "WIN.INI").string();
    Run("");
    EXPECT_EQ(sim::ReadProfileString(ini, "windows", "MouseSpeed", "none"), "1");
    // The different case is deliberate: this must change the existing entry, and the next run must
    // find it and leave the 3 alone.
    sim::WriteProfileString(ini, "Windows", std::string("mousespeed"), std::string("3"));
    Run("");
    EXPECT_EQ(sim::ReadProfileString(ini, "windows", "MouseSpeed", "none"), "3");
}

// A host that keeps no count of Ctrl+Break presses: the run asks GetKeyState once a line.
class NoBreakCounter : public WindowApi {
  public:
    // Keeps a reference only, so the desktop must outlive this object. The overrides forward to
    // it, which leaves boxes, focus and key state where the tests look for them.
    explicit NoBreakCounter(sim::SimDesktop& desktop) : d_(desktop) {}
    int MessageBox(Hwnd owner, const std::string& text, const std::string& caption,
                   unsigned style) override {
        return d_.MessageBox(owner, text, caption, style);
    }
    Hwnd GetWindow(Hwnd window, unsigned relation) override {
        return d_.GetWindow(window, relation);
    }
    std::string GetWindowText(Hwnd window, int max) override {
        return d_.GetWindowText(window, max);
    }
    void SetWindowText(Hwnd window, const std::string& text) override {
        d_.SetWindowText(window, text);
    }
    Hwnd GetActiveWindow() override { return d_.GetActiveWindow(); }
    Hwnd GetFocus() override { return d_.GetFocus(); }
    bool IsIconic(Hwnd window) override { return d_.IsIconic(window); }
    bool IsZoomed(Hwnd window) override { return d_.IsZoomed(window); }
    bool GetWindowRect(Hwnd window, Rect& rect) override { return d_.GetWindowRect(window, rect); }
    bool ShowWindow(Hwnd window, int command) override { return d_.ShowWindow(window, command); }
    int GetSystemMetrics(int index) override { return d_.GetSystemMetrics(index); }
    std::int16_t GetKeyState(int virtualKey) override {
        // Counts only the reads of the break key; other keys pass through uncounted.
        if (virtualKey == VK_CANCEL) ++cancelReads;
        return d_.GetKeyState(virtualKey);
    }
    bool IsWindow(Hwnd window) override { return d_.IsWindow(window); }
    bool SetActiveWindow(Hwnd window) override { return d_.SetActiveWindow(window); }
    Hwnd SetFocus(Hwnd window) override { return d_.SetFocus(window); }
    bool PostMessage(Hwnd window, unsigned message, std::uintptr_t wParam,
                     std::intptr_t lParam) override {
        return d_.PostMessage(window, message, wParam, lParam);
    }
    bool FlashWindow(Hwnd window, bool invert) override { return d_.FlashWindow(window, invert); }
    bool MessageBeep(unsigned type) override { return d_.MessageBeep(type); }
    void PeekMessage(Hwnd window, PeekKind kind) override { d_.PeekMessage(window, kind); }
    void WaitForMessages(unsigned ms) override { d_.WaitForMessages(ms); }

    int cancelReads = 0;

  private:
    sim::SimDesktop& d_;
};

TEST_F(RunLoopTest, BreakIsReadThroughGetKeyStateWhereTheHostKeepsNoCount) {
    NoBreakCounter windows(os_->desktop);
    // Only the window interface is swapped. The other three stay those of os_, so Run still fills
    // the same editor.
    InstallPlatform({&windows, &os_->system, &os_->files, &os_->editor});
    int peeks = 0;
    os_->desktop.onPeek = [this, &peeks] {
        // The third peek falls after `#C = 3` has run and before `#D = 4`, which is why #C holds 3
        // and #D is still 0.
        if (++peeks == 3) os_->desktop.PressBreak();
    };
    Run("#A = 1\r\n#B = 2\r\n#C = 3\r\n#D = 4");
    EXPECT_TRUE(g_run.breakSeen);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(g_vars.integers[2], 3);
    EXPECT_EQ(g_vars.integers[3], 0);
    EXPECT_GT(windows.cancelReads, 3);
    // Puts the platform's own window interface back before the local `windows` goes out of scope,
    // as the installed pointer would otherwise dangle.
    os_->Install();
}

TEST_F(RunLoopTest, EditorChangeIsSeenBeforeTheNextLineIsRead) {
    int peeks = 0;
    os_->desktop.onPeek = [this, &peeks] {
        if (++peeks == 1) os_->editor.SetText("#A = 1\r\n#B = 7\r\n#C = 8");
    };
    Run("#A = 1\r\n#B = 2\r\n#C = 3");
    EXPECT_EQ(g_vars.integers[1], 7);
    EXPECT_EQ(g_vars.integers[2], 8);
}

TEST_F(RunLoopTest, LoopsGiveBackEveryAtomTheyTake) {
    Run("$A = \"Yes\"\r\n$B = \"top\"\r\nFOR #I = 1 TO 50\r\nIF $A EI \"yes\" THEN #K = #K + 1\r\n"
        "$[#I] = \"e\" & $#I\r\n$C = \"same text\"\r\nIF #I < 50 THEN GOTO Next\r\n"
        "MESSAGE \"last\" $C\r\n:Next\r\nNEXT\r\n!L = 0\r\n:Again\r\n!L = !L + 1\r\n"
        "IF !L < 30 THEN GOTO Again\r\nIF $B = \"top\" THEN GOTO TOP\r\n:TOP\r\n#Z = 1\r\n:top");
    EXPECT_EQ(g_vars.integers[10], 50);
    EXPECT_EQ(g_vars.longs[11], 30);
    // The label's spelling is the string table's: $B's entry, top.
    EXPECT_EQ(g_vars.integers[25], 0);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Atoms().Used(), 0);
}

// Lines whose handlers need no atoms still need room for them in the string table.
TEST_F(RunLoopTest, FullStringTableFailsTheLinesThatNeedNewEntries) {
    struct Case {
        int room;
        const char* script;
        bool fails;
    } cases[] = {
        {1, "IF 1 THEN #A = 1", true}, // THEN and = are bare words of the IF
        {2, "IF 1 THEN #A = 1", false},
        {3, "FOR #I = 1 TO 3\r\nIF #I = 2 THEN GOTO Out\r\nNEXT\r\n:Out", true},
        {4, "FOR #I = 1 TO 3\r\nIF #I = 2 THEN GOTO Out\r\nNEXT\r\n:Out", false},
    };
    for (const Case& c : cases) {
        SetUp();
        test::FillAtomTable();
        for (int i = 0; i < c.room; ++i) {
            char filler[32];
            std::snprintf(filler, sizeof filler, "\x01 filler %d", i);
            // The table is full, so this add finds an existing filler and raises its count. The
            // first delete undoes the add and the second drops the filler's own reference, which
            // frees one entry.
            Atom a = Atoms().AddAtom(filler);
            Atoms().DeleteAtom(a);
            Atoms().DeleteAtom(a);
        }
        Run(c.script);
        ASSERT_EQ(Boxes().empty(), !c.fails) << c.script << " with room for " << c.room;
        if (c.fails) {
            // Compares just the 19 characters of the error's name, leaving out the line number and
            // the question after it.
            EXPECT_EQ(Boxes().front().text.substr(0, 19), "Out of memory error") << c.script;
        }
        TearDown();
    }
}

} // namespace
} // namespace tavrin
