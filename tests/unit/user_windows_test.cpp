// User windows and drawing: parameter kinds and counts, the order of the checks, the handles
// stored, the windows refused, the colour words and what reaches the drawing host.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "bitmap_builder.h"
#include "file_commands_fixture.h"
#include "interp/variables.h"
#include "window_fakes.h"

namespace tavrin::test {
namespace {

// Windows that the fake makes are its own; any other it refuses to destroy, as Win32 refuses
// another program's.
class UserWindowFakes : public FakeWindows {
  public:
    using FakeWindows::FakeWindows;

    // When set, CreateUserWindow still records the call but returns 0 and makes no window.
    bool failCreate = false;
    // The handles that DestroyOwnWindow accepts. CreateUserWindow adds to it, and a test may add
    // others to make the host willing.
    std::set<Hwnd> own;
    // Destroyed windows stay in the base class's list and are hidden by IsWindow, so clearing this
    // set brings them back under the same handles.
    std::set<Hwnd> destroyed;

    Hwnd CreateUserWindow(int x, int y, int width, int height, Hwnd owner) override {
        char text[80];
        std::snprintf(text, sizeof text, "create %d %d %d %d owner %u", x, y, width, height, owner);
        // Recorded before the failure check, so a refused creation can be seen as well.
        calls.push_back(text);
        if (failCreate) return 0;
        // The title matters: GETTEXT on a created window is expected to read "UserWindow".
        Hwnd made = Add("UserWindow", "MarvaneBClass");
        own.insert(made);
        active = made; // SW_SHOW activates
        return made;
    }
    bool DestroyOwnWindow(Hwnd w) override {
        calls.push_back("destroy " + std::to_string(w));
        // A window that came from Add alone, such as the calculator, is refused here, after the
        // request has been recorded.
        if (!own.count(w)) return false;
        destroyed.insert(w);
        return true;
    }
    bool IsWindow(Hwnd w) override {
        // The desktop has no entry in the base class's list and has to be named here to count as a
        // window.
        return w == kDesktop || (FakeWindows::IsWindow(w) && !destroyed.count(w));
    }
};

// Turns each drawing call into a line of text that tests compare whole, and answers with a result
// the test chooses. The window list is consulted so that a handle without a window gives NoDc
// whatever that result is.
class FakeDrawing : public DrawingApi {
  public:
    explicit FakeDrawing(WindowApi& windows) : windows_(windows) {}
    DrawResult result = DrawResult::Ok; // for a window that exists
    std::vector<std::string> calls;

    DrawResult PaintClient(Hwnd w, Rgb c) override {
        char text[40];
        // Two hexadecimal digits per channel, red first, so red gives FF0000 and a swap with blue
        // would show.
        std::snprintf(text, sizeof text, "paint %u %02X%02X%02X", w, c.red, c.green, c.blue);
        return Record(w, text);
    }
    DrawResult TextOut(Hwnd w, int x, int y, std::string_view t) override {
        // Built as a string and not in a fixed buffer, because a text of 254 characters must be
        // recorded uncut.
        return Record(w, "text " + std::to_string(w) + " " + std::to_string(x) + " " +
                             std::to_string(y) + " " + std::string(t));
    }
    DrawResult DrawBitmap(Hwnd w, int x, int y, const BitmapFile& b) override {
        char text[80];
        std::snprintf(text, sizeof text, "bitmap %u %d %d %dx%d %u bits at %u of %zu", w, x, y,
                      b.width, b.height, b.bitCount, b.bitsOffset, b.bytes.size());
        return Record(w, text);
    }

  private:
    // The call is recorded even when the window does not exist, so an empty list proves that the
    // command stopped before it reached the host.
    DrawResult Record(Hwnd w, const std::string& call) {
        calls.push_back(call);
        return windows_.IsWindow(w) ? result : DrawResult::NoDc;
    }
    WindowApi& windows_;
};

// Puts the recording window and drawing hosts under the interpreter and gives every test the same
// start: @A is a created window and the active one, @B is the calculator, and the two files are
// one good bitmap and one plain text.
class UserWindowTest : public FileCommandTest {
  protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        // Follows the base set-up, so that these hosts are the ones in place when the script lines
        // below run.
        Install(&drawing);
        // Made with Add and not by the create call, so it is missing from `own` and the host will
        // not destroy it.
        foreign = win.Add("Calculator");
        win.active = foreign;
        Make("C:GOOD.BMP", BitmapText({}));
        Make("C:TEXT.BMP", "Not a picture\r\n");
        // @A: a user window of ours, @B: another program's window, @Z: none (0).
        ASSERT_EQ(Run("CREATEWINDOW @A 10 10 200 100"), STATUS_OK);
        ASSERT_EQ(Run("GETHANDLE @B \"calc\""), STATUS_OK);
        // Drops the creation of @A, so that tests can compare the list with their own calls alone.
        win.calls.clear();
    }
    // A null drawing host stands for a platform that cannot draw; the other hosts stay the same.
    void Install(DrawingApi* drawingHost) {
        InstallPlatform({&win, &sim.system, &sim.files, &sim.editor, &sim.input, nullptr,
                         &sim.dialogs, nullptr, nullptr, nullptr, drawingHost});
    }
    static std::string H(Hwnd h) { return std::to_string(h); }
    // The variable's index is the distance from 'A': @A is 0 and @D is 3.
    static Hwnd Handle(char letter) { return ReadHandle(VAR_HANDLE, letter - 'A'); }
    // Stores the handle directly, so a test can plant one that no command would return, such as a
    // child window's or a made-up number.
    static void SetHandle(char letter, Hwnd h) {
        StoreHandleVariable(VAR_HANDLE, static_cast<std::int16_t>(letter - 'A'), h);
    }

    // Declared before `drawing`, which keeps a reference to it: members are built in this order
    // and destroyed in reverse.
    UserWindowFakes win{sim.desktop, sim.editor.MainWindow()};
    FakeDrawing drawing{win};
    Hwnd foreign = 0;
};

struct StatusRow {
    const char* line;
    StatusCode status;
};

// Each line on its own, after the set-up; the order of the checks shows where two faults meet.
const StatusRow kStatuses[] = {
    {"CREATEWINDOW @C 1 2 3", ERR_MISSING_PARAMETER},
    {"CREATEWINDOW 5 1 2 3 4", ERR_INVALID_PARAMETER},
    {"CREATEWINDOW $C 1 2 3 4", ERR_INVALID_PARAMETER},
    {"CREATEWINDOW @C 1 2 3 100000", ERR_INVALID_PARAMETER},
    {"CREATEWINDOW @C 1 2 \"3\" 4", ERR_INVALID_PARAMETER},
    {"CREATEWINDOW @C 1 2 3 4", STATUS_OK},
    {"CREATEWINDOW @[7] 0 0 0 0", STATUS_OK},
    {"DESTROYWINDOW", ERR_MISSING_PARAMETER},
    {"DESTROYWINDOW 5", ERR_INVALID_PARAMETER},
    {"DESTROYWINDOW \"Calculator\"", ERR_INVALID_PARAMETER},
    {"DESTROYWINDOW @Z", ERR_NO_WINDOW_HANDLE},
    {"DESTROYWINDOW @B", ERR_COMMAND_FAILED},
    {"DESTROYWINDOW @A", STATUS_OK},
    {"GETHANDLE", ERR_MISSING_PARAMETER},
    {"GETHANDLE $C", ERR_INVALID_PARAMETER},
    {"GETHANDLE @A @B", ERR_INVALID_PARAMETER},
    {"GETHANDLE @C 5", ERR_INVALID_PARAMETER},
    {"GETHANDLE @C \"\"", ERR_EMPTY_STRING},
    {"GETHANDLE @C \"Nothing like it\"", ERR_NO_WINDOW_TITLE},
    {"GETTEXT @A", ERR_MISSING_PARAMETER},
    {"GETTEXT 5 $T", ERR_INVALID_PARAMETER},
    {"GETTEXT @A #T", ERR_INVALID_PARAMETER},
    {"GETTEXT @A \"text\"", ERR_INVALID_PARAMETER},
    {"GETTEXT @Z $T", ERR_NO_WINDOW_HANDLE},
    {"GETTEXT @Z #T", ERR_INVALID_PARAMETER},
    {"GETDESKTOP", ERR_MISSING_PARAMETER},
    {"GETDESKTOP 5", ERR_INVALID_PARAMETER},
    {"GETDESKTOP $D", ERR_INVALID_PARAMETER},
    {"DISPLAYBITMAP @A \"GOOD.BMP\" 0", ERR_MISSING_PARAMETER},
    {"DISPLAYBITMAP @A GOOD.BMP 0 0", ERR_INVALID_PARAMETER},
    {"DISPLAYBITMAP 5 \"GOOD.BMP\" 0 0", ERR_INVALID_PARAMETER},
    {"DISPLAYBITMAP @A \"GOOD.BMP\" 0 100000", ERR_INVALID_PARAMETER},
    {"DISPLAYBITMAP @Z \"\" 0 0", ERR_NO_WINDOW_HANDLE},
    {"DISPLAYBITMAP @Z \"MISSING.BMP\" 0 0", ERR_NO_WINDOW_HANDLE},
    {"DISPLAYBITMAP @A \"\" 0 0", ERR_EMPTY_STRING},
    {"DISPLAYBITMAP @A \"MISSING.BMP\" 0 0", ERR_DOS},
    {"DISPLAYBITMAP @A \"TEXT.BMP\" 0 0", ERR_NOT_BITMAP},
    {"DISPLAYBITMAP @A \"GOOD.BMP\" 0 0", STATUS_OK},
    {"WRITETEXT @A \"Hello\" 0", ERR_MISSING_PARAMETER},
    {"WRITETEXT @A 5 0 0", ERR_INVALID_PARAMETER},
    {"WRITETEXT @A Hello 0 0", ERR_INVALID_PARAMETER},
    {"WRITETEXT @A \"Hello\" 0 100000", ERR_INVALID_PARAMETER},
    {"WRITETEXT @Z \"Hello\" 0 0", ERR_NO_WINDOW_HANDLE},
    {"WRITETEXT @A \"\" 0 0", STATUS_OK},
    {"PAINTWINDOW @A", ERR_MISSING_PARAMETER},
    {"PAINTWINDOW 5 RED", ERR_INVALID_PARAMETER},
    {"PAINTWINDOW @A \"RED\"", ERR_INVALID_PARAMETER},
    {"PAINTWINDOW @A MAGENTA", ERR_INVALID_PARAMETER},
    {"PAINTWINDOW @Z MAGENTA", ERR_INVALID_PARAMETER},
    {"PAINTWINDOW @Z RED", ERR_NO_WINDOW_HANDLE},
    {"PAINTWINDOW @B RED", STATUS_OK},
};

TEST_F(UserWindowTest, StatusOfEachLine) {
    const Hwnd a = Handle('A');
    // Where two faults meet, the status tells which check comes first. PAINTWINDOW @Z MAGENTA
    // reports the parameter, so the colour word is checked before the handle; DISPLAYBITMAP @Z ""
    // reports the handle, so that is checked before the file name.
    for (const StatusRow& row : kStatuses) {
        // Every row starts from the same windows.
        win.destroyed.clear();
        EXPECT_EQ(Run(row.line), row.status) << row.line;
        // Destroying the window or failing to store into @A must leave its handle alone; later
        // rows also rely on it.
        EXPECT_EQ(Handle('A'), a) << row.line;
    }
}

TEST_F(UserWindowTest, NoVariableChangesWhenTheCommandFails) {
    // A made-up value that belongs to none of the fake's windows, so any handle stored by mistake
    // would differ from it.
    SetHandle('C', 0x4242);
    win.failCreate = true;
    EXPECT_EQ(Run("CREATEWINDOW @C 1 2 3 4"), ERR_CREATE_WINDOW);
    EXPECT_EQ(Run("GETHANDLE @C \"Nothing like it\""), ERR_NO_WINDOW_TITLE);
    EXPECT_EQ(Run("GETHANDLE @C \"\""), ERR_EMPTY_STRING);
    EXPECT_EQ(Handle('C'), 0x4242u);
    ASSERT_EQ(Run("$T = \"before\""), STATUS_OK);
    EXPECT_EQ(Run("GETTEXT @Z $T"), ERR_NO_WINDOW_HANDLE);
    EXPECT_EQ(Named('T'), "before");
}

TEST_F(UserWindowTest, CreateWindowPassesItsNumbersAndTheActiveWindow) {
    // A variable carries the -2 because "300 -2" would be read as one expression.
    ASSERT_EQ(Run("#N = -2"), STATUS_OK);
    ASSERT_EQ(Run("CREATEWINDOW @[5] -50 32767 300 #N"), STATUS_OK);
    // The owner is @A because the set-up created it last and creation makes a window active.
    EXPECT_EQ(win.calls,
              std::vector<std::string>{"create -50 32767 300 -2 owner " + H(Handle('A'))});
    Hwnd made = ReadHandle(VAR_HANDLE | VAR_ELEMENT, 5);
    EXPECT_NE(made, 0u);
    EXPECT_NE(made, Handle('A'));
    // The new window is the active one, so GETHANDLE alone names it.
    ASSERT_EQ(Run("GETHANDLE @H"), STATUS_OK);
    EXPECT_EQ(Handle('H'), made);
    ASSERT_EQ(Run("GETTEXT @[5] $[3]"), STATUS_OK);
    EXPECT_EQ(Element(3), "UserWindow");
}

TEST_F(UserWindowTest, DestroyWindowLeavesTheStaleHandle) {
    const Hwnd a = Handle('A');
    EXPECT_EQ(Run("DESTROYWINDOW @A"), STATUS_OK);
    // The second attempt finds no window behind the handle and ends before the host is asked,
    // which is why the list below holds a single "destroy".
    EXPECT_EQ(Run("DESTROYWINDOW @A"), ERR_NO_WINDOW_HANDLE);
    EXPECT_EQ(Handle('A'), a);
    EXPECT_EQ(win.calls, std::vector<std::string>{"destroy " + H(a)});
    EXPECT_EQ(Run("WRITETEXT @A \"late\" 0 0"), ERR_NO_WINDOW_HANDLE);
}

// The main window and every window inside it hold the running script; the desktop and other
// programs' windows are the host's to refuse.
TEST_F(UserWindowTest, DestroyWindowRefusesTheProgramsOwnWindowsAndTheDesktop) {
    const Hwnd main = sim.editor.MainWindow();
    const Hwnd editor = win.Add("", "Edit", main);
    // A grandchild of the main window: a check of the direct parent alone would let it through.
    const Hwnd inner = win.Add("", "ScrollBar", editor);
    ASSERT_EQ(Run("GETHANDLE @M \"Tavrin - \""), STATUS_OK);
    ASSERT_EQ(Handle('M'), main);
    ASSERT_EQ(Run("GETDESKTOP @D"), STATUS_OK);
    SetHandle('E', editor);
    SetHandle('I', inner);
    // Even a host that would destroy them is not asked.
    win.own.insert({main, editor, inner});
    for (const char* line : {"DESTROYWINDOW @M", "DESTROYWINDOW @E", "DESTROYWINDOW @I"})
        EXPECT_EQ(Run(line), ERR_COMMAND_FAILED) << line;
    // Has to come before the next two lines, which are left to the host; it refuses them because
    // neither handle is in `own`.
    EXPECT_TRUE(win.calls.empty());
    EXPECT_EQ(Run("DESTROYWINDOW @D"), ERR_COMMAND_FAILED);
    EXPECT_EQ(Run("DESTROYWINDOW @B"), ERR_COMMAND_FAILED);
    EXPECT_TRUE(win.destroyed.empty());
}

TEST_F(UserWindowTest, GetHandleFindsATitleByItsBeginningInAnyCase) {
    // Six capitals find "Calculator", and the last element, 999, can take the handle.
    ASSERT_EQ(Run("GETHANDLE @[999] \"CALCUL\""), STATUS_OK);
    EXPECT_EQ(ReadHandle(VAR_HANDLE | VAR_ELEMENT, 999), foreign);
    EXPECT_EQ(Handle('B'), foreign);
}

TEST_F(UserWindowTest, GetTextReadsAtMost254Characters) {
    const std::string title(300, 'x');
    SetHandle('L', win.Add(title));
    ASSERT_EQ(Run("GETTEXT @L $T"), STATUS_OK);
    EXPECT_EQ(Named('T'), title.substr(0, 254));
    // The desktop is a window, with no text.
    ASSERT_EQ(Run("GETDESKTOP @D"), STATUS_OK);
    EXPECT_EQ(Handle('D'), FakeWindows::kDesktop);
    // The fake has no entry for the desktop and returns an empty text. That is a success, and it
    // replaces the long title still in $T.
    ASSERT_EQ(Run("GETTEXT @D $T"), STATUS_OK);
    EXPECT_EQ(Named('T'), "");
}

// A text the string table cannot take is reported, not left out with the old text in place.
TEST_F(UserWindowTest, GetTextReportsATextThatCannotBeStored) {
    ASSERT_EQ(Run("$T = \"before\""), STATUS_OK);
    // Comes after the assignment, because "before" needs room in the table itself.
    FillAtomTable();
    EXPECT_EQ(Run("GETTEXT @A $T"), ERR_OUT_OF_MEMORY);
    EXPECT_EQ(Named('T'), "before");
}

TEST_F(UserWindowTest, ColourWordsInAnyCase) {
    const struct {
        const char* word;
        const char* rgb;
    } rows[] = {
        {"black", "000000"}, {"White", "FFFFFF"}, {"GRAY", "808080"},   {"grey", "808080"},
        {"Grey", "808080"},  {"red", "FF0000"},   {"Orange", "FF8000"}, {"YELLOW", "FFFF00"},
        {"gReEn", "00FF00"}, {"blue", "0000FF"},  {"PURPLE", "FF00FF"},
    };
    for (const auto& row : rows) {
        // Cleared for each word, so the comparison covers exactly one paint call.
        drawing.calls.clear();
        // The word goes in without quotes; a quoted "RED" is an invalid parameter.
        ASSERT_EQ(Run(std::string("PAINTWINDOW @A ") + row.word), STATUS_OK) << row.word;
        EXPECT_EQ(drawing.calls,
                  std::vector<std::string>{"paint " + H(Handle('A')) + " " + row.rgb});
    }
}

TEST_F(UserWindowTest, WhatReachesTheDrawingHost) {
    const std::string a = H(Handle('A'));
    // The parentheses make 0 - 7 a single parameter, which arrives as y = -7.
    ASSERT_EQ(Run("WRITETEXT @A \"Hello\" 5 (0 - 7)"), STATUS_OK);
    // An empty text is still passed on, and its record ends in the space after the second 0.
    ASSERT_EQ(Run("WRITETEXT @A \"\" 0 0"), STATUS_OK);
    // 300 characters are joined but 254 arrive: all 200 a's and the first 54 b's.
    ASSERT_EQ(Run("$L = \"" + std::string(200, 'a') + "\" & \"" + std::string(100, 'b') + "\""),
              STATUS_OK);
    ASSERT_EQ(Run("WRITETEXT @A $L 0 0"), STATUS_OK);
    // The lower-case name finds GOOD.BMP. Its 150 bytes are the 54 before the pixels and 4 rows of
    // 8 pixels at 3 bytes, or 96.
    ASSERT_EQ(Run("DISPLAYBITMAP @A \"good.bmp\" 3 4"), STATUS_OK);
    EXPECT_EQ(drawing.calls,
              (std::vector<std::string>{"text " + a + " 5 -7 Hello", "text " + a + " 0 0 ",
                                        "text " + a + " 0 0 " + std::string(200, 'a') +
                                            std::string(54, 'b'),
                                        "bitmap " + a + " 3 4 8x4 24 bits at 54 of 150"}));
    // Nothing is drawn for a file that fails, nor for a window that is none.
    drawing.calls.clear();
    EXPECT_EQ(Run("DISPLAYBITMAP @A \"TEXT.BMP\" 0 0"), ERR_NOT_BITMAP);
    EXPECT_EQ(Run("PAINTWINDOW @Z RED"), ERR_NO_WINDOW_HANDLE);
    EXPECT_TRUE(drawing.calls.empty());
}

TEST_F(UserWindowTest, DrawingResultsBecomeStatuses) {
    const struct {
        DrawResult result;
        StatusCode status;
    } rows[] = {{DrawResult::NoDc, ERR_NO_WINDOW_HANDLE}, {DrawResult::Failed, ERR_NOT_BITMAP}};
    for (const auto& row : rows) {
        // @A exists, so the fake returns this result and the status comes from its translation,
        // not from a missing window.
        drawing.result = row.result;
        EXPECT_EQ(Run("DISPLAYBITMAP @A \"GOOD.BMP\" 0 0"), row.status);
    }
    // Text and painting translate NoDc in the same way as the bitmap does.
    drawing.result = DrawResult::NoDc;
    EXPECT_EQ(Run("WRITETEXT @A \"x\" 0 0"), ERR_NO_WINDOW_HANDLE);
    EXPECT_EQ(Run("PAINTWINDOW @A RED"), ERR_NO_WINDOW_HANDLE);
}

TEST_F(UserWindowTest, DrawingWithoutAHostCannotBeUsed) {
    // Replaces the hosts after the set-up, so @A still names a live window and the failures come
    // from the missing drawing host alone.
    Install(nullptr);
    for (const char* line :
         {"DISPLAYBITMAP @A \"GOOD.BMP\" 0 0", "WRITETEXT @A \"x\" 0 0", "PAINTWINDOW @A RED"})
        EXPECT_EQ(Run(line), ERR_COMMAND_UNAVAILABLE) << line;
    // The window commands need no drawing.
    EXPECT_EQ(Run("CREATEWINDOW @C 1 2 3 4"), STATUS_OK);
}

} // namespace
} // namespace tavrin::test
