// The programs WinExec starts on the simulated desktop, and what they do with their messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sim/sim_keyboard.h"
#include "platform/sim/sim_models.h"
#include "sim_fixture.h"

namespace tavrin::test {
namespace {

class SimPrograms : public SimFixture {
  protected:
    void SetUp() override { sim.files.MapDrive('C', temp.Path().string()); }

    sim::SimDesktop& d = sim.desktop;

    // The top-level window titled exactly so, or null.
    const sim::SimWindow* Titled(const std::string& title) {
        // The pointer is into the desktop's window list, so tests copy the handle out before they
        // let the window close.
        for (const sim::SimWindow& w : d.Windows())
            if (w.title == title) return &w;
        return nullptr;
    }
    // One key pressed into the focus window, as SENDKEYS sends it: Shift and Ctrl held around
    // it by their own messages.
    void Press(unsigned key, bool ctrl = false, bool shift = false) {
        // The focus is read once: a key such as Return can close the dialog that has it, and the
        // releases still go to the window that got the press.
        Hwnd to = d.GetFocus();
        // The last argument is the lParam of a Windows key message: repeat count 1 in the low
        // word, the scan code above it (0x2A Shift, 0x1D Ctrl), and on release the two top bits
        // set. Shift goes down first and up last, so the modifiers enclose the key.
        if (shift) sim.input.PostKeyMessage(to, sim::wm::KEYDOWN, sim::vk::SHIFT, 0x002A0001);
        if (ctrl) sim.input.PostKeyMessage(to, sim::wm::KEYDOWN, sim::vk::CONTROL, 0x001D0001);
        sim.input.PostKeyMessage(to, sim::wm::KEYDOWN, key, 1);
        sim.input.PostKeyMessage(to, sim::wm::KEYUP, key, 0xC0000001);
        if (ctrl) sim.input.PostKeyMessage(to, sim::wm::KEYUP, sim::vk::CONTROL, 0xC01D0001);
        if (shift) sim.input.PostKeyMessage(to, sim::wm::KEYUP, sim::vk::SHIFT, 0xC02A0001);
    }
    void Type(const std::string& text) {
        for (char c : text) {
            // The low byte is the key and bit 0x100 means Shift: 'H' gives 0x148, so key 0x48 is
            // pressed with Shift held. A Ctrl bit is ignored, so the text must consist of plain or
            // shifted keys.
            std::int16_t r = sim::us::VkKeyScan(static_cast<std::uint8_t>(c));
            Press(r & 0xFF, false, (r & 0x100) != 0);
        }
    }
    // A file's content through the simulated drives; "(none)" when it cannot be read.
    std::string FileText(const std::string& name) {
        int error = 0;
        FileHandle f = sim.files.OpenFile(name, OpenMode::Read, error);
        if (f == HFILE_ERROR) return "(none)";
        std::string text;
        char buffer[256];
        // Reads in pieces of 256 bytes until the end (0) or an error (negative); an error part way
        // returns the text read so far.
        for (long n; (n = sim.files.Read(f, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        sim.files.Close(f);
        return text;
    }
    std::string FocusText() { return d.GetWindowText(d.GetFocus(), 1000); }

    // The log's lines with their times taken off.
    std::vector<std::string> LogEvents(const std::string& name) {
        // The time ends at the first space. For a line without one, npos + 1 is 0 and the whole
        // line is kept.
        std::ifstream in(temp.File(name), std::ios::binary);
        std::vector<std::string> events;
        for (std::string line; std::getline(in, line);)
            events.push_back(line.substr(line.find(' ') + 1));
        return events;
    }
};

TEST_F(SimPrograms, WinExecStartsTheModelThatTheFirstWordNames) {
    // Both files exist so that the failures differ: readme.txt is found but is no program and
    // gives 11, missing.txt gives 2. NOTES exists too, yet notes gives 2 because .EXE is added to
    // a name without an extension.
    temp.Write("README.TXT", "text");
    temp.Write("NOTES", "no extension");
    struct Row {
        const char* commandLine;
        unsigned result;
        const char* title;
        const char* className;
        Rect rect;
        const char* childClass;
        const char* focusClass;
    };
    // The first word picks the program whatever its case, folder, quotes or .EXE; the rest goes to
    // the program. An underscore in a testapp title becomes a space: State_Target gives State
    // Target.
    const Row rows[] = {
        {"notepad", 33, "Untitled - Notepad", "Notepad", {0, 0, 729, 546}, "Edit", "Edit"},
        {"NOTEPAD.EXE readme.txt",
         33,
         "readme.txt - Notepad",
         "Notepad",
         {0, 0, 729, 546},
         "Edit",
         "Edit"},
        {"\"C:\\Program Files\\notepad.exe\" \"my file.txt\" ",
         33,
         "my file.txt - Notepad",
         "Notepad",
         {0, 0, 729, 546},
         "Edit",
         "Edit"},
        {"c:\\windows\\TestApp.exe State_Target",
         33,
         "State Target",
         "TargetFrame",
         {120, 80, 620, 440},
         nullptr,
         "TargetFrame"},
        {"testapp Docs mdi",
         33,
         "Docs",
         "TargetFrame",
         {120, 80, 620, 440},
         "MDIClient",
         "TargetDoc"},
        {"progman", 33, "Program Manager", "PMMain", {0, 0, 640, 480}, "MDIClient", "PMMain"},
        {"nosuch.exe", 2, nullptr, nullptr, {}, nullptr, nullptr},
        {"", 2, nullptr, nullptr, {}, nullptr, nullptr},
        {"readme.txt", 11, nullptr, nullptr, {}, nullptr, nullptr},
        {"missing.txt", 2, nullptr, nullptr, {}, nullptr, nullptr},
        {"notes", 2, nullptr, nullptr, {}, nullptr, nullptr}, // NOTES.EXE
        {"notepad.com", 2, nullptr, nullptr, {}, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.commandLine);
        // Started programs stay open from row to row, so a failed start is judged by the count not
        // growing.
        std::size_t before = d.Windows().size();
        EXPECT_EQ(sim.system.WinExec(row.commandLine, SW_SHOWNORMAL), row.result);
        if (!row.title) {
            EXPECT_EQ(d.Windows().size(), before);
            continue;
        }
        const sim::SimWindow& w = d.Windows().front();
        EXPECT_EQ(w.title, row.title);
        EXPECT_EQ(w.className, row.className);
        EXPECT_EQ(w.rect.left, row.rect.left);
        EXPECT_EQ(w.rect.bottom, row.rect.bottom);
        EXPECT_EQ(d.GetActiveWindow(), w.handle);
        if (row.childClass) {
            ASSERT_FALSE(w.children.empty());
            EXPECT_EQ(w.children.front().className, row.childClass);
        } else {
            EXPECT_TRUE(w.children.empty());
        }
        // The focus may lie deeper than the first child: with mdi it is in a document inside the
        // client.
        ASSERT_NE(d.Find(d.GetFocus()), nullptr);
        EXPECT_EQ(d.Find(d.GetFocus())->className, row.focusClass);
    }
}

TEST_F(SimPrograms, TheShowCommandGoesThroughTheStateMachine) {
    struct Row {
        int show;
        bool visible, minimized, maximized, active;
    };
    // SW_SHOWMINIMIZED and SW_MINIMIZE both give an icon, but only the first leaves the program
    // active; SW_HIDE shows and activates nothing.
    const Row rows[] = {
        {SW_HIDE, false, false, false, false},
        {SW_SHOWNORMAL, true, false, false, true},
        {SW_SHOWMINIMIZED, true, true, false, true},
        {SW_SHOWMAXIMIZED, true, false, true, true},
        {SW_SHOW, true, false, false, true},
        {SW_MINIMIZE, true, true, false, false},
        {SW_SHOWMINNOACTIVE, true, true, false, false},
    };
    Hwnd before = d.AddWindow("Before");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.show);
        // Activated again before each start, so a show command that must not activate the program
        // is seen to leave this window active.
        d.SetActive(before);
        ASSERT_EQ(sim.system.WinExec("notepad", row.show), 33u);
        const sim::SimWindow& w = d.Windows().front();
        EXPECT_EQ(w.title, "Untitled - Notepad") << "opened on top";
        EXPECT_EQ(w.visible, row.visible);
        EXPECT_EQ(w.minimized, row.minimized);
        EXPECT_EQ(w.maximized, row.maximized);
        EXPECT_EQ(d.GetActiveWindow(), row.active ? w.handle : before);
        d.RemoveWindow(w.handle);
    }
    EXPECT_EQ(d.ProgramCount(), 1u) << "the programs ended with their windows";
}

TEST_F(SimPrograms, NotepadClosesAndOpensItsDialogs) {
    struct Row {
        unsigned message;
        std::uintptr_t wParam;
    };
    // Three ways to end Notepad: the system menu's close, WM_CLOSE and the menu's Exit command
    // 264. Each is posted behind the Find command, so that one yield first opens the dialog and
    // then closes its owner.
    for (Row close : {Row{WM_SYSCOMMAND, SC_CLOSE}, Row{WM_CLOSE, 0}, Row{WM_COMMAND, 264}}) {
        ASSERT_EQ(sim.system.WinExec("notepad", SW_SHOWNORMAL), 33u);
        Hwnd notepad = d.GetActiveWindow();
        d.PostMessage(notepad, WM_COMMAND, 288, 0);
        d.PostMessage(notepad, close.message, close.wParam, 0);
        d.PeekMessage(0, PeekKind::All);
        EXPECT_FALSE(d.IsWindow(notepad));
        EXPECT_EQ(Titled("Find"), nullptr) << "its owned dialog went with it";
    }

    ASSERT_EQ(sim.system.WinExec("notepad", SW_SHOWNORMAL), 33u);
    Hwnd notepad = d.GetActiveWindow();
    d.PostMessage(notepad, WM_COMMAND, 288, 0);
    d.PostMessage(notepad, WM_COMMAND, 288, 0); // the open one comes up again
    // The second command must find the open dialog and not create another; closing one below
    // leaves none titled Find.
    d.WaitForMessages(0);
    const sim::SimWindow* find = Titled("Find");
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->children.size(), 10u);
    EXPECT_EQ(find->owner, notepad);
    EXPECT_EQ(d.GetActiveWindow(), find->handle);
    EXPECT_EQ(d.Find(d.GetFocus())->className, "Edit");
    EXPECT_EQ(d.GetWindow(find->handle, GW_CHILD), find->children.front().handle);
    EXPECT_EQ(d.Find(d.GetWindow(find->handle, GW_CHILD))->title, "Fi&nd What:");
    d.PostMessage(find->handle, WM_CLOSE, 0, 0);
    d.WaitForMessages(0);
    EXPECT_EQ(Titled("Find"), nullptr);

    d.PostMessage(notepad, WM_COMMAND, 308, 0);
    // The box opens as this wait begins, so 20 + 979 = 999 ms are just short of its life of 1000,
    // and the next millisecond ends it.
    d.WaitForMessages(20);
    const sim::SimWindow* about = Titled("About Notepad");
    ASSERT_NE(about, nullptr);
    Hwnd aboutHandle = about->handle;
    EXPECT_EQ(d.GetActiveWindow(), aboutHandle);
    EXPECT_FALSE(d.Find(notepad)->enabled) << "a modal box disables its owner";
    d.WaitForMessages(979);
    EXPECT_TRUE(d.IsWindow(aboutHandle)) << "999 virtual ms after it opened";
    d.WaitForMessages(1);
    EXPECT_FALSE(d.IsWindow(aboutHandle)) << "it closes itself after 1000";
    EXPECT_TRUE(d.Find(notepad)->enabled);
    EXPECT_EQ(d.GetActiveWindow(), notepad);
    EXPECT_EQ(d.Find(d.GetFocus())->className, "Edit");
}

TEST_F(SimPrograms, NotepadSavesWhatWasTypedThroughSaveAs) {
    ASSERT_EQ(sim.system.WinExec("notepad", SW_SHOWNORMAL), 33u);
    Hwnd notepad = d.GetActiveWindow();
    Hwnd edit = d.GetFocus();
    // The keys are handled as they are sent; the text can be read right after them without a
    // yield.
    Type("Hi!");
    Press(sim::vk::RETURN);
    Type("yo");
    EXPECT_EQ(FocusText(), "Hi!\r\nyo");

    Press('S', true);
    const sim::SimWindow* box = Titled("Save As");
    ASSERT_NE(box, nullptr) << "Ctrl+S on an untitled Notepad asks for a name";
    Hwnd boxHandle = box->handle;
    EXPECT_EQ(box->className, "#32770");
    EXPECT_EQ(box->owner, notepad);
    EXPECT_EQ(d.GetActiveWindow(), boxHandle);
    EXPECT_FALSE(d.Find(notepad)->enabled) << "modal";
    ASSERT_TRUE(d.Find(d.GetFocus()) && d.Find(d.GetFocus())->className == "Edit");
    // The focus is in the dialog's own Edit and not in Notepad's, which has the same class; the
    // top-level window tells them apart.
    EXPECT_EQ(d.TopLevelOf(d.GetFocus()), boxHandle);
    EXPECT_EQ(FocusText(), "");
    EXPECT_EQ(d.GetWindowText(edit, 1000), "Hi!\r\nyo") << "the S was not typed";
    std::vector<std::string> buttons;
    for (const sim::SimWindow& c : box->children)
        if (c.className == "Button") buttons.push_back(c.title);
    EXPECT_EQ(buttons, (std::vector<std::string>{"&Save", "Cancel"}));

    Type("out.txt");
    EXPECT_EQ(FocusText(), "out.txt");
    // Return acts as the Save button. The box closes, the file is written and Notepad gets
    // activation and its old focus back, all before Press returns.
    Press(sim::vk::RETURN);
    EXPECT_FALSE(d.IsWindow(boxHandle));
    EXPECT_EQ(FileText("OUT.TXT"), "Hi!\r\nyo");
    EXPECT_EQ(d.Find(notepad)->title, "out.txt - Notepad") << "the name as typed";
    EXPECT_TRUE(d.Find(notepad)->enabled);
    EXPECT_EQ(d.GetActiveWindow(), notepad);
    EXPECT_EQ(d.GetFocus(), edit);

    // Titled now: Ctrl+S writes at once, over the file.
    Type("u");
    // The u lands behind the earlier text, so the typing position was kept across the dialog: yo
    // becomes you.
    Press('S', true);
    EXPECT_EQ(Titled("Save As"), nullptr);
    EXPECT_EQ(FileText("OUT.TXT"), "Hi!\r\nyou");
    EXPECT_EQ(d.GetFocus(), edit);

    // Save as (259) asks again, also for a titled Notepad; the menu's Save (258) does not.
    d.PostMessage(notepad, WM_COMMAND, 259, 0);
    d.PeekMessage(0, PeekKind::All);
    ASSERT_NE(Titled("Save As"), nullptr);
    Type("second");
    Press(sim::vk::RETURN);
    EXPECT_EQ(FileText("SECOND.TXT"), "Hi!\r\nyou") << ".txt added to a name without one";
    EXPECT_EQ(d.Find(notepad)->title, "second.txt - Notepad");
    // The second name has replaced the first: a later Save goes to SECOND.TXT without asking.
    Type("!");
    d.PostMessage(notepad, WM_COMMAND, 258, 0);
    d.PeekMessage(0, PeekKind::All);
    EXPECT_EQ(Titled("Save As"), nullptr);
    EXPECT_EQ(FileText("SECOND.TXT"), "Hi!\r\nyou!");
}

TEST_F(SimPrograms, NotepadSaveAsCancelsOrKeepsAskingWithoutWriting) {
    ASSERT_NO_THROW(std::filesystem::create_directory(temp.File("SUB")));
    // Enter, Ctrl+Enter and Esc are pressed as keys; Cancel and closing go as posted messages and
    // need the yield in the switch below.
    enum Finish { kEnter, kCtrlEnter, kEsc, kCancel, kClose };
    struct Row {
        const char* name;
        const char* typed;
        Finish finish;
        bool stays; // the dialog is still up
    };
    // Rows that end the dialog must write nothing. Rows that leave it up have a name that cannot
    // be saved, or a key that is not the Save key. "a long name.txt" breaks the 8.3 limit of a DOS
    // name.
    const Row rows[] = {
        {"Esc", "gone.txt", kEsc, false},
        {"Cancel", "gone.txt", kCancel, false},
        {"closed", "gone.txt", kClose, false},
        {"Ctrl+Enter is no Save", "gone.txt", kCtrlEnter, true},
        {"empty name", "", kEnter, true},
        {"no such folder", "nofolder\\gone.txt", kEnter, true},
        {"not a DOS name", "a long name.txt", kEnter, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(sim.system.WinExec("notepad", SW_SHOWNORMAL), 33u);
        Hwnd notepad = d.GetActiveWindow();
        Hwnd edit = d.GetFocus();
        Type("abc");
        Press('S', true);
        const sim::SimWindow* box = Titled("Save As");
        ASSERT_NE(box, nullptr);
        Hwnd boxHandle = box->handle;
        Type(row.typed);
        switch (row.finish) {
        case kEnter:
        case kCtrlEnter:
            Press(sim::vk::RETURN, row.finish == kCtrlEnter);
            break;
        case kEsc:
            Press(sim::vk::ESCAPE);
            break;
        case kCancel:
        case kClose:
            if (row.finish == kCancel)
                d.PostMessage(boxHandle, WM_COMMAND, IDCANCEL, 0);
            else
                d.PostMessage(boxHandle, WM_SYSCOMMAND, SC_CLOSE, 0);
            d.PeekMessage(0, PeekKind::All);
            break;
        }
        EXPECT_EQ(d.IsWindow(boxHandle), row.stays);
        EXPECT_EQ(FileText("GONE.TXT"), "(none)");
        EXPECT_EQ(d.Find(notepad)->title, "Untitled - Notepad");
        if (!row.stays) {
            EXPECT_EQ(d.GetFocus(), edit);
            EXPECT_TRUE(d.Find(notepad)->enabled);
            EXPECT_EQ(FocusText(), "abc");
        }
        // Takes a dialog that is still up with it, since Notepad owns it, so the next row finds
        // neither.
        d.DestroyWindow(notepad);
    }

    // Into a folder, relative to the current directory.
    ASSERT_TRUE(sim.files.SetCurrentDirectory("C:\\SUB"));
    ASSERT_EQ(sim.system.WinExec("notepad", SW_SHOWNORMAL), 33u);
    Hwnd notepad = d.GetActiveWindow();
    Type("in sub");
    Press('S', true);
    Type("here.txt");
    Press(sim::vk::RETURN);
    // The full path proves that the typed name went to the current directory and not to the
    // drive's root.
    EXPECT_EQ(FileText("C:\\SUB\\HERE.TXT"), "in sub");
    EXPECT_EQ(d.Find(notepad)->title, "here.txt - Notepad");
}

TEST_F(SimPrograms, NotepadStartedWithAFileHoldsItsTextAndSavesAtOnce) {
    // The text ends in a line break and typing goes on behind it, so "second" stands on a line of
    // its own.
    temp.Write("NOTE.TXT", "first\r\n");
    ASSERT_EQ(sim.system.WinExec("notepad note.txt", SW_SHOWNORMAL), 33u);
    Hwnd notepad = d.GetActiveWindow();
    EXPECT_EQ(FocusText(), "first\r\n");
    Type("second");
    Press('S', true);
    EXPECT_EQ(Titled("Save As"), nullptr);
    EXPECT_EQ(FileText("NOTE.TXT"), "first\r\nsecond");
    EXPECT_EQ(d.Find(notepad)->title, "note.txt - Notepad");

    // A file that is not there: an empty Notepad that creates it on Save.
    ASSERT_EQ(sim.system.WinExec("notepad new.txt", SW_SHOWNORMAL), 33u);
    // The first Notepad is still open; the new one has the focus, so text and keys go to it.
    EXPECT_EQ(FocusText(), "");
    Type("x");
    Press('S', true);
    EXPECT_EQ(FileText("NEW.TXT"), "x");
}

TEST_F(SimPrograms, TestAppLogsWhatItReceives) {
    // Set before the start so that the first log line has a known time; it is checked at the end.
    d.SetTicks(5000);
    ASSERT_EQ(sim.system.WinExec("testapp Log_Target log.txt", SW_SHOWNORMAL), 33u);
    Hwnd app = d.GetActiveWindow();
    // Flashing only changes the look of the caption: WM_NCACTIVATE 0, then 1, with no WM_ACTIVATE
    // beside them.
    d.FlashWindow(app, true);
    d.FlashWindow(app, false);
    d.PostMessage(app, WM_COMMAND, 101, 0);
    d.PostMessage(app, WM_COMMAND, 201, 0);
    // The 1000 ms are the life of the about box that command 201 opens: the frame loses activation
    // to it and logs its closing before it becomes active again.
    d.WaitForMessages(1000);
    Hwnd other = d.AddWindow("Other");
    d.SetActiveWindow(other);
    d.SetActiveWindow(app);
    // SC_CLOSE is logged as 0xf060, followed by the WM_CLOSE it leads to.
    d.PostMessage(app, WM_SYSCOMMAND, SC_CLOSE, 0);
    d.WaitForMessages(10);
    EXPECT_FALSE(d.IsWindow(app));
    EXPECT_EQ(
        LogEvents("LOG.TXT"),
        (std::vector<std::string>{
            "WM_NCACTIVATE 1",   "WM_ACTIVATE 1",     "frame WM_SETFOCUS",    "WM_NCACTIVATE 0",
            "WM_NCACTIVATE 1",   "WM_COMMAND id=101", "WM_COMMAND id=201",    "WM_NCACTIVATE 0",
            "WM_ACTIVATE 0",     "about box closed",  "WM_NCACTIVATE 1",      "WM_ACTIVATE 1",
            "frame WM_SETFOCUS", "WM_NCACTIVATE 0",   "WM_ACTIVATE 0",        "WM_NCACTIVATE 1",
            "WM_ACTIVATE 1",     "frame WM_SETFOCUS", "WM_SYSCOMMAND 0xf060", "WM_CLOSE"}));
    std::ifstream in(temp.File("LOG.TXT"));
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "5000 WM_NCACTIVATE 1") << "the time column is the tick count";
}

TEST_F(SimPrograms, TestAppWithDocumentsAppendsToItsLog) {
    // An earlier line in the log shows whether the program appends: it must still come first, and
    // it reads "earlier" once its time of 1 is cut off.
    temp.Write("MDI.LOG", "1 earlier\n");
    ASSERT_EQ(sim.system.WinExec("testapp Docs mdi mdi.log", SW_SHOWNORMAL), 33u);
    Hwnd app = d.GetActiveWindow();
    const sim::SimWindow& client = d.Find(app)->children.front();
    ASSERT_EQ(client.children.size(), 3u);
    EXPECT_EQ(client.children.front().title, "doc three") << "the active one on top";
    EXPECT_EQ(client.activeChild, client.children.front().handle);
    EXPECT_EQ(d.GetFocus(), client.activeChild);
    d.PostMessage(app, WM_COMMAND, 103, 0);
    d.PeekMessage(0, PeekKind::Remove);
    EXPECT_FALSE(d.IsWindow(app));
    // Each new document takes over from the one before, which is told first. Only then is the
    // frame activated, and its focus passes on to the active document.
    EXPECT_EQ(LogEvents("MDI.LOG"),
              (std::vector<std::string>{"earlier", "child \"Doc One\" WM_MDIACTIVATE active=1",
                                        "child \"Doc One\" WM_MDIACTIVATE active=0",
                                        "child \"Doc Two\" WM_MDIACTIVATE active=1",
                                        "child \"Doc Two\" WM_MDIACTIVATE active=0",
                                        "child \"doc three\" WM_MDIACTIVATE active=1",
                                        "WM_NCACTIVATE 1", "WM_ACTIVATE 1", "frame WM_SETFOCUS",
                                        "child \"doc three\" WM_SETFOCUS", "WM_COMMAND id=103",
                                        "WM_CLOSE"}));
}

TEST_F(SimPrograms, ProgramsStayOnTheSimulatedDrives) {
    // Host paths and .. name nothing outside drive C:; a log that cannot be made is not kept.
    for (const char* log : {"/tmp/escape.log", "..\\..\\escape.log", "C:\\NODIR\\X.LOG"}) {
        SCOPED_TRACE(log);
        ASSERT_EQ(sim.system.WinExec(std::string("testapp Confined ") + log, SW_SHOWNORMAL), 33u);
        d.PostMessage(d.GetActiveWindow(), WM_CLOSE, 0, 0);
        d.WaitForMessages(0);
    }
    EXPECT_FALSE(std::filesystem::exists(temp.Path().parent_path() / "escape.log"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/escape.log"));
    // Counting the whole folder also catches a log made on drive C: under some other name.
    std::size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(temp.Path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1u) << "only WIN.INI";
}

TEST_F(SimPrograms, AFullDesktopStartsNoMore) {
    Hwnd holder = d.AddWindow("Holder");
    // Leaves one free place. Notepad needs more than that for its frame and its Edit, so the start
    // fails with 0 and must not use the place up: one more child still fits, and then nothing
    // does.
    while (d.WindowCount() < sim::SimDesktop::WINDOW_LIMIT - 1)
        ASSERT_NE(d.AddChild(holder, "", "Static"), 0u);
    EXPECT_EQ(sim.system.WinExec("notepad", SW_SHOWNORMAL), 0u);
    EXPECT_EQ(d.AddChild(holder, "", "Static") != 0, true);
    EXPECT_EQ(d.AddWindow("One too many"), 0u);
    // Removing the parent frees its children's places too, so a program can start again.
    d.RemoveWindow(holder);
    EXPECT_EQ(d.WindowCount(), 1u) << "the main window";
    EXPECT_EQ(sim.system.WinExec("notepad", SW_SHOWNORMAL), 33u);
}

TEST_F(SimPrograms, SoundsAndBeepsAreRecorded) {
    temp.Write("DING.WAV", "RIFF");
    d.ClearLog();
    // The log gives the flags as a number: SND_ASYNC 1 and SND_NODEFAULT 2 make 3. The call for
    // the missing file fails but is logged all the same.
    EXPECT_TRUE(sim.system.SndPlaySound("C:\\DING.WAV", SND_ASYNC | SND_NODEFAULT));
    EXPECT_FALSE(sim.system.SndPlaySound("MISSING.WAV", SND_NODEFAULT));
    EXPECT_TRUE(sim.system.SndPlaySound(nullptr, 0));
    EXPECT_TRUE(d.MessageBeep(0));
    EXPECT_EQ(std::vector<std::string>(d.Log().begin(), d.Log().end()),
              (std::vector<std::string>{"SndPlaySound \"C:\\DING.WAV\" 3",
                                        "SndPlaySound \"MISSING.WAV\" 2", "SndPlaySound NULL 0",
                                        "MessageBeep 0"}));
    EXPECT_TRUE(sim.system.MultimediaLoaded() && sim.system.HasSndPlaySound());
    sim.system.SetMultimedia(true, false);
    EXPECT_TRUE(sim.system.MultimediaLoaded() && !sim.system.HasSndPlaySound());
    // The function cannot be there without its library, so a true second argument has no effect
    // here.
    sim.system.SetMultimedia(false, true);
    EXPECT_FALSE(sim.system.MultimediaLoaded() || sim.system.HasSndPlaySound());
}

} // namespace
} // namespace tavrin::test
