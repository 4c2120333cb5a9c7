/*
 * Plays the programs a command line can start on the simulated desktop: a Notepad, a logging test
 * program and a Program Manager. StartProgram splits the line, settles and records the result,
 * then hands a model to the desktop and calls its Start, which creates the windows under the
 * program number the desktop gave. From then on the model acts through the desktop's callbacks.
 * Models hold window handles, not pointers, and look each window up again when they need it. A
 * modal dialog disables its owner when it opens, and the model's OnDestroy must enable it again.
 */
#include "platform/sim/sim_models.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "interp/ansi.h"
#include "platform/sim/sim_edit.h"
#include "platform/sim/sim_keyboard.h"
#include "platform/sim/sim_notepad_save.h"

namespace tavrin::sim {

namespace {

// Stored on a window so that a callback can tell its kind from the handle alone. A box from
// OpenModal is recognised only this way, as no model keeps its handle.
enum Role { kFrame = 1, kModal, kFind, kClient, kDocument, kSaveAs };

// WinExec reports success by a value above 31, so a caller must compare against that and not
// against zero.
constexpr unsigned kWinExecStarted = 33;
constexpr unsigned kWinExecNoRoom = 0; // Win32: out of memory or resources

// The empty last field makes this a leaf: the walk in MenuItemId goes down only through items
// whose popup has entries.
SimMenuItem Item(const char* text, unsigned id, bool grayed = false) {
    return {text, id, false, grayed, {}};
}
SimMenuItem Separator() {
    return {"", 0, true, false, {}};
}
SimMenuItem Popup(const char* text, std::vector<SimMenuItem> items) {
    return {text, 0, false, false, std::move(items)};
}

// The rectangle is in the same coordinates as the parent's, not relative to the parent, so callers
// add the parent's left and top themselves.
Hwnd Child(SimDesktop& d, Hwnd parent, int program, const char* title, const char* className,
           Rect rect, int id, bool visible = true, bool enabled = true) {
    NewWindow s;
    s.title = title;
    s.className = className;
    s.rect = rect;
    s.parent = parent;
    s.program = program;
    s.id = id;
    s.visible = visible;
    s.enabled = enabled;
    return d.CreateWindow(s);
}

// The client area of a frame with a caption and a menu bar, for its child windows.
Rect ClientArea(Rect r) {
    // Notepad's frame {0, 0, 729, 546} leaves {4, 44, 725, 542} for its edit control.
    return {r.left + 4, r.top + 44, r.right - 4, r.bottom - 4};
}

// testapp's frame as Wine lays it out: a 42-pixel caption and menu bar (measured).
Rect TargetClientArea(Rect r) {
    return {r.left + 4, r.top + 42, r.right - 4, r.bottom - 4};
}

// A modal dialog of a model: its owner is disabled while it is up, and it closes itself after
// a second of virtual time, as if the user had pressed its first button.
Hwnd OpenModal(SimDesktop& d, int program, Hwnd owner, const char* title, Rect rect,
               const std::vector<const char*>& buttons) {
    NewWindow s;
    s.title = title;
    s.className = "#32770";
    s.rect = rect;
    s.owner = owner;
    s.program = program;
    s.role = kModal;
    Hwnd box = d.CreateWindow(s);
    // Returning before the owner is disabled matters: with no box to close, nothing would enable
    // it again.
    if (!box) return 0;
    Hwnd first = 0;
    // Buttons are numbered upwards from IDOK, so a second button gets the value of IDCANCEL, and
    // the models close the box for either.
    int id = IDOK;
    for (const char* b : buttons) {
        Hwnd button =
            Child(d, box, program, b, "Button",
                  {rect.left + 20, rect.bottom - 40, rect.left + 100, rect.bottom - 16}, id++);
        if (!first) first = button;
    }
    // The first button is made the box's focus before the box is shown, so that showing it can
    // already use the choice.
    if (SimWindow* w = d.Find(box)) w->lastFocus = first;
    // SendCommand waits for as long as the command's top-level window is disabled, so this line is
    // what makes it wait for the dialog.
    d.EnableWindow(owner, false);
    d.ApplyShow(box, SW_SHOWNORMAL);
    // The callback runs long after this function has returned, so it holds the handle and its own
    // copy of the title. Destroying the box leads to the model's OnDestroy, which enables the
    // owner.
    d.At(
        d.Elapsed() + 1000,
        [&d, box, title = std::string(title)] {
            d.Record("\"" + title + "\" closes itself");
            d.DestroyWindow(box);
        },
        box);
    return box;
}

// The path decides what Save does: with one it writes at once, without one it opens the Save As
// dialog. The edit control's text is its window title, which is where loading puts it and saving
// reads it.
class Notepad : public SimProgram {
  public:
    // file: the argument as written, empty for an untitled Notepad.
    Notepad(FileApi& files, std::string file) : files_(files), path_(std::move(file)) {}

    bool Start(SimDesktop& d, int id, int show) {
        // Kept because the dialogs opened later must belong to the same program number.
        id_ = id;
        NewWindow s;
        s.title = path_.empty() ? "Untitled - Notepad" : path_ + " - Notepad";
        s.className = "Notepad";
        s.rect = {0, 0, 729, 546};
        s.program = id;
        s.role = kFrame;
        s.menu = &NotepadMenu();
        frame_ = d.CreateWindow(s);
        if (!frame_) return false;
        edit_ = Child(d, frame_, id, "", "Edit", ClientArea(s.rect), 15);
        if (!path_.empty())
            if (SimWindow* e = d.Find(edit_))
                e->title = LoadNotepadText(files_, path_, EDIT_TEXT_LIMIT);
        // Set before the frame is shown, so that activating the frame can put the focus in the
        // edit control.
        if (SimWindow* w = d.Find(frame_)) w->lastFocus = edit_;
        d.ApplyShow(frame_, show);
        return true;
    }

    // Returns true when the key was used as a command and false when it was not.
    bool OnKey(SimDesktop& d, Hwnd window, unsigned message, std::uint32_t wParam) override {
        if (message != wm::KEYDOWN) return false;
        const std::uint8_t* keys = d.KeyTable();
        bool ctrl = keys[vk::CONTROL] & 0x80, alt = keys[vk::MENU] & 0x80;
        // Compared by top-level window, so a key pressed in any control of the dialog counts. The
        // test for a nonzero handle keeps a window without a top level from matching while no
        // dialog is open.
        if (saveAs_ && d.TopLevelOf(window) == saveAs_) {
            // The dialog's keys: Enter presses Save, Esc Cancel.
            if (ctrl || alt) return false;
            if (wParam == vk::RETURN) {
                FinishSaveAs(d);
                return true;
            }
            if (wParam == vk::ESCAPE) {
                d.DestroyWindow(saveAs_);
                return true;
            }
            return false;
        }
        // Ctrl+S, the frame's accelerator for Save.
        if ((window == frame_ || window == edit_) && ctrl && !alt && wParam == 'S') {
            Save(d);
            return true;
        }
        return false;
    }

    void OnCommand(SimDesktop& d, Hwnd window, unsigned id) override {
        const SimWindow* w = d.Find(window);
        // Comes before the handle tests because the About box is known by its role alone.
        if (w && w->role == kModal && (id == IDOK || id == IDCANCEL)) {
            d.DestroyWindow(window);
            return;
        }
        if (window == find_) {
            if (id == IDCANCEL) d.DestroyWindow(find_);
            return;
        }
        if (window == saveAs_) {
            if (id == IDOK) FinishSaveAs(d);
            if (id == IDCANCEL) d.DestroyWindow(saveAs_);
            return;
        }
        // The cases below are the frame's menu ids from NotepadMenu, so the two must be changed
        // together.
        if (window != frame_) return;
        switch (id) {
        case 258:
            Save(d);
            break;
        case 259:
            OpenSaveAsDialog(d);
            break;
        case 264:
            // Exit closes the frame at once and asks nothing about unsaved text.
            d.DestroyWindow(frame_);
            break;
        case 308:
            OpenModal(d, id_, frame_, "About Notepad", {204, 173, 524, 373},
                      {"OK", "Wine license"});
            break;
        case 288:
            OpenFind(d);
            break;
        default:
            d.Record("Notepad: command " + std::to_string(id) + " does nothing here");
            break;
        }
    }

    // Only a change of the frame moves the edit control; resizing a dialog or the control itself
    // is ignored.
    void OnSize(SimDesktop& d, Hwnd window) override {
        if (const SimWindow* f = d.Find(frame_); f && window == frame_)
            d.SetRect(edit_, ClientArea(f->rect));
    }

    // The role is read through Find, so this has to run while the window can still be found. The
    // Find dialog does not disable the frame and needs no enabling here.
    void OnDestroy(SimDesktop& d, Hwnd window) override {
        const SimWindow* w = d.Find(window);
        if (w && (w->role == kModal || w->role == kSaveAs)) d.EnableWindow(frame_, true);
        // With the handle cleared, the next Search command builds a new dialog and does not try to
        // activate one that is gone.
        if (window == find_) find_ = 0;
        if (window == saveAs_) saveAs_ = 0;
    }

  private:
    // Save: a file already named is written at once; an untitled one asks for a name.
    void Save(SimDesktop& d) {
        if (path_.empty()) {
            OpenSaveAsDialog(d);
            return;
        }
        if (const SimWindow* e = d.Find(edit_)) SaveNotepadText(d, files_, path_, e->title);
    }

    void OpenSaveAsDialog(SimDesktop& d) {
        // A second request brings the open dialog forward, so there is at most one per Notepad.
        if (saveAs_) {
            d.Activate(saveAs_);
            return;
        }
        saveAs_ = OpenSaveAs(d, id_, frame_, kSaveAs);
    }

    // The dialog's Save: an empty name does nothing; a name that cannot be written keeps the
    // dialog up.
    void FinishSaveAs(SimDesktop& d) {
        const SimWindow* box = d.Find(saveAs_);
        const SimWindow* e = d.Find(edit_);
        if (!box || !e) return;
        std::string typed;
        for (const SimWindow& c : box->children)
            if (c.id == SAVE_AS_NAME_EDIT) typed = c.title;
        if (typed.empty()) return;
        std::string name = SaveAsFileName(typed);
        // Writing comes first: the path and title change only after it succeeds, so a failed save
        // leaves the document under its old name.
        if (!SaveNotepadText(d, files_, name, e->title)) return;
        path_ = name;
        if (SimWindow* f = d.Find(frame_)) f->title = NotepadTitle(name);
        d.DestroyWindow(saveAs_);
    }

    void OpenFind(SimDesktop& d) {
        if (find_) {
            d.Activate(find_);
            return;
        }
        NewWindow s;
        s.title = "Find";
        s.className = "#32770";
        s.rect = {182, 208, 547, 338};
        // The frame is the owner but stays enabled, so unlike the modal boxes this dialog does not
        // make SendCommand wait.
        s.owner = frame_;
        s.program = id_;
        s.role = kFind;
        find_ = d.CreateWindow(s);
        if (!find_) return;
        struct Control {
            const char* title;
            const char* className;
            int id;
            bool visible, enabled;
        };
        // The controls of Wine's Find dialog, in its order.
        static const Control controls[] = {
            {"Fi&nd What:", "Static", 0xFFFF, true, true},
            {"", "Edit", 0x480, true, true},
            {"Match &Whole Word Only", "Button", 0x410, false, true},
            {"Match &Case", "Button", 0x411, true, true},
            {"Direction", "Button", 0x430, true, true},
            {"&Up", "Button", 0x420, true, true},
            {"&Down", "Button", 0x421, true, true},
            {"&Find Next", "Button", IDOK, true, false},
            {"Cancel", "Button", IDCANCEL, true, true},
            {"&Help", "Button", 0x40E, false, true},
        };
        Hwnd edit = 0;
        int row = 0;
        for (const Control& c : controls) {
            // Rows are 9 pixels apart and 8 high, so controls do not overlap. The first starts at
            // 238 and the tenth ends at 327, inside the dialog's bottom of 338.
            Rect r{s.rect.left + 10, s.rect.top + 30 + 9 * row, s.rect.left + 120,
                   s.rect.top + 38 + 9 * row};
            ++row;
            Hwnd h = Child(d, find_, id_, c.title, c.className, r, c.id, c.visible, c.enabled);
            // Remembered so that the dialog opens with the focus in its text field rather than on
            // the label before it.
            if (c.id == 0x480) edit = h;
        }
        if (SimWindow* w = d.Find(find_)) w->lastFocus = edit;
        d.ApplyShow(find_, SW_SHOW);
    }

    FileApi& files_;
    std::string path_; // the file Save writes, empty while untitled
    int id_ = 0;
    Hwnd frame_ = 0;
    Hwnd edit_ = 0;
    Hwnd find_ = 0;
    Hwnd saveAs_ = 0;
};

// Shows a plain or an MDI frame and writes the messages it gets to a log, one line each. The order
// of those lines is what a reader of the log sees, so an event is logged before the action it
// leads to.
class TestApp : public SimProgram {
  public:
    TestApp(FileApi& files, std::string title, bool mdi, std::string logFile)
        : files_(files), title_(std::move(title)), mdi_(mdi), logFile_(std::move(logFile)) {}
    // The model owns the log's file handle for its whole life and closes it here.
    ~TestApp() override {
        if (log_ != HFILE_ERROR) files_.Close(log_);
    }

    bool Start(SimDesktop& d, int id, int show, bool hidden) {
        id_ = id;
        // Opened before any window exists, so that events caused by creating and activating them
        // are logged too.
        if (!logFile_.empty()) OpenLog();
        NewWindow s;
        s.title = title_;
        s.className = "TargetFrame";
        s.rect = {120, 80, 620, 440};
        s.program = id;
        s.role = kFrame;
        s.menu = &TestAppMenu(mdi_);
        frame_ = d.CreateWindow(s);
        if (!frame_) return false;
        if (mdi_) {
            Rect area = TargetClientArea(s.rect);
            client_ = Child(d, frame_, id, "", "MDIClient", area, 0);
            const char* titles[] = {"Doc One", "Doc Two", "doc three"};
            for (int k = 0; k < 3; ++k) {
                // Where the program places them: a cascade with 22-pixel steps.
                Rect r{area.left + 22 * k, area.top + 22 * k, area.left + 22 * k + 240,
                       area.top + 22 * k + 160};
                Hwnd doc = Child(d, client_, id, titles[k], "TargetDoc", r, 1000 + k);
                // The role is set before the activation, because OnFocus logs a document only if
                // it carries this role.
                if (SimWindow* w = d.Find(doc)) w->role = kDocument;
                // Each document is activated in turn, so "doc three" ends up active and the log
                // shows the hand-over between them.
                d.MdiActivate(client_, doc);
            }
        }
        // A hidden start still creates the frame and its documents; only the showing is left out.
        if (!hidden) d.ApplyShow(frame_, show);
        return true;
    }

    void OnMessage(SimDesktop& d, const PostedMessage& m) override {
        if (m.window == frame_ && m.message == WM_SYSCOMMAND) {
            char text[32];
            std::snprintf(text, sizeof text, "WM_SYSCOMMAND 0x%04x",
                          static_cast<unsigned>(m.wParam & 0xFFF0));
            Log(d, text);
        }
        // The base class does the real work after the logging, for this message and for the
        // others.
        SimProgram::OnMessage(d, m);
    }

    void OnClose(SimDesktop& d, Hwnd window) override {
        if (window == frame_) Log(d, "WM_CLOSE");
        d.DestroyWindow(window);
    }

    void OnCommand(SimDesktop& d, Hwnd window, unsigned id) override {
        const SimWindow* w = d.Find(window);
        if (w && w->role == kModal) {
            if (id == IDOK || id == IDCANCEL) d.DestroyWindow(window);
            return;
        }
        if (window != frame_) return;
        Log(d, "WM_COMMAND id=" + std::to_string(id));
        if (id == 103) {
            // Exit goes through OnClose, so the log has WM_CLOSE after the command, as it does for
            // a close by other means.
            OnClose(d, frame_);
        } else if ((id == 301 || id == 302) && client_) {
            d.MdiMessage({client_, id == 301 ? WM_MDITILE : WM_MDICASCADE, 0, 0});
        } else if (id >= 0xF000 && client_) {
            // DefFrameProc: the maximised document's system menu sits in the frame's menu bar.
            const SimWindow* client = d.Find(client_);
            const SimWindow* doc = client ? d.Find(client->activeChild) : nullptr;
            // Without a maximised document, a system command sent to the frame as a menu command
            // is logged and has no other effect.
            if (doc && doc->maximized)
                SimProgram::OnMessage(d, {doc->handle, WM_SYSCOMMAND, id, 0});
        } else if (id == 201) {
            Rect r{220, 180, 520, 300};
            // The box is already shown when the text is added. If it could not be created, no
            // child is made.
            if (Hwnd box = OpenModal(d, id_, frame_, "About Target", r, {"OK"}))
                Child(d, box, id_, "The end-to-end test program", "Static", {240, 200, 500, 220},
                      0xFFFF);
        }
    }

    void OnCaption(SimDesktop& d, Hwnd window, bool active) override {
        if (window == frame_) Log(d, active ? "WM_NCACTIVATE 1" : "WM_NCACTIVATE 0");
    }
    void OnActivate(SimDesktop& d, Hwnd window, bool active) override {
        if (window == frame_) Log(d, active ? "WM_ACTIVATE 1" : "WM_ACTIVATE 0");
    }
    void OnFocus(SimDesktop& d, Hwnd window) override {
        SimWindow* frame = d.Find(frame_);
        // A plain window, not a dialog: activation focuses the frame itself, and the MDI frame
        // passes the focus on to the active document.
        if (frame) frame->lastFocus = frame_;
        if (window == frame_) {
            Log(d, "frame WM_SETFOCUS");
            // The frame's line is logged first; MoveFocus then passes the focus on to the active
            // document, which logs its own line. In a plain frame there is no client, and the
            // focus stays on the frame.
            if (const SimWindow* client = d.Find(client_); client && d.Find(client->activeChild))
                d.MoveFocus(client->activeChild);
            return;
        }
        const SimWindow* w = d.Find(window);
        if (w && w->role == kDocument) Log(d, "child \"" + w->title + "\" WM_SETFOCUS");
    }
    void OnSize(SimDesktop& d, Hwnd window) override {
        if (const SimWindow* f = d.Find(frame_); f && window == frame_ && client_)
            d.SetRect(client_, TargetClientArea(f->rect));
    }
    void OnMdiActivate(SimDesktop& d, Hwnd document, bool active) override {
        if (const SimWindow* w = d.Find(document))
            Log(d, "child \"" + w->title + "\" WM_MDIACTIVATE active=" + (active ? "1" : "0"));
    }
    void OnDestroy(SimDesktop& d, Hwnd window) override {
        const SimWindow* w = d.Find(window);
        // The closing line is written after the frame has been enabled again.
        if (w && w->role == kModal) {
            d.EnableWindow(frame_, true);
            Log(d, "about box closed");
        }
    }

  private:
    // Appends, as the program opens its log: the file is opened for writing and read to its
    // end; FileLength then seeks, after which writing goes on at the end.
    void OpenLog() {
        int error = 0;
        log_ = files_.OpenFile(logFile_, OpenMode::Write, error);
        // Creating is only the second choice, because it would start an existing log afresh. If
        // both fail, the model runs on without a log.
        if (log_ == HFILE_ERROR) {
            log_ = files_.OpenFile(logFile_, OpenMode::Create, error);
            return;
        }
        char buffer[4096];
        // The contents are thrown away; the loop is there only to move the file position to the
        // end.
        while (files_.Read(log_, buffer, sizeof buffer) > 0) {
        }
        files_.FileLength(log_);
    }

    // A line is the tick count, a space and the event, such as "1200 WM_CLOSE". Without an open
    // log the call does nothing, so callers need no test.
    void Log(SimDesktop& d, const std::string& event) {
        if (log_ == HFILE_ERROR) return;
        std::string line = std::to_string(d.TickCount()) + " " + event + "\n";
        files_.Write(log_, line.data(), static_cast<long>(line.size()));
    }

    FileApi& files_;
    std::string title_;
    bool mdi_ = false;
    std::string logFile_;
    FileHandle log_ = HFILE_ERROR;
    int id_ = 0;
    Hwnd frame_ = 0;
    Hwnd client_ = 0;
};

// Program Manager: a frame and its MDI client, fitted to the frame's size.
class Progman : public SimProgram {
  public:
    // The program number is not kept, since no windows are created after the start.
    bool Start(SimDesktop& d, int id, int show) {
        NewWindow s;
        s.title = "Program Manager";
        s.className = "PMMain";
        s.rect = {0, 0, 640, 480};
        s.program = id;
        s.role = kFrame;
        frame_ = d.CreateWindow(s);
        if (!frame_) return false;
        client_ = Child(d, frame_, id, "", "MDIClient", ClientArea(s.rect), 0xCAC);
        d.ApplyShow(frame_, show);
        return true;
    }

    void OnSize(SimDesktop& d, Hwnd window) override {
        if (const SimWindow* f = d.Find(frame_); f && window == frame_)
            d.SetRect(client_, ClientArea(f->rect));
    }

  private:
    Hwnd frame_ = 0;
    Hwnd client_ = 0;
};

// The command line cut into its first word (quotes taken off) and the rest.
void SplitCommandLine(const std::string& line, std::string& first, std::string& rest) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos) return;
    std::size_t end;
    if (line[i] == '"') {
        end = line.find('"', i + 1);
        // A quote that is not closed takes everything up to the end of the line as the first word.
        first = line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
        end = end == std::string::npos ? line.size() : end + 1;
    } else {
        end = line.find_first_of(" \t", i);
        if (end == std::string::npos) end = line.size();
        first = line.substr(i, end - i);
    }
    std::size_t from = line.find_first_not_of(" \t", end);
    if (from == std::string::npos) return;
    // Trailing blanks are cut as well. A character that is not blank is known to exist from the
    // search above, so to is never before from.
    std::size_t to = line.find_last_not_of(" \t");
    rest = line.substr(from, to - from + 1);
}

// Quotes have no meaning here: a quoted phrase with a space in it becomes two words.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while ((i = text.find_first_not_of(" \t", i)) != std::string::npos) {
        std::size_t end = text.find_first_of(" \t", i);
        if (end == std::string::npos) end = text.size();
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

std::string Unquoted(const std::string& text) {
    // The length test keeps a single quote character, which is both front and back, from being
    // cut.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

bool EndsWithIgnoreCase(const std::string& text, const char* tail) {
    std::string_view t(tail);
    // The length is compared first, since the subtraction would wrap round for a text shorter than
    // the tail.
    return text.size() >= t.size() &&
           EqualIgnoreCase(std::string_view(text).substr(text.size() - t.size()), t);
}

} // namespace

// Windows keep a pointer to the menu they are given, so it is a static that outlives them and is
// shared by every Notepad.
const SimMenu& NotepadMenu() {
    static const SimMenu menu = {
        Popup("File", {Item("New", 256), Item("Open", 257), Item("Save", 258), Item("Save as", 259),
                       Separator(), Item("Print", 260), Item("Page Setup", 261),
                       Item("Printer Setup", 262), Separator(), Item("Exit", 264)}),
        Popup("Edit",
              {Item("Undo", 272), Separator(), Item("Cut", 273), Item("Copy", 274),
               Item("Paste", 275), Item("Delete", 276), Separator(), Item("Select all", 278),
               Item("Time/Date", 279), Separator(), Item("Wrap", 281), Item("Font", 320)}),
        Popup("Search", {Item("Search", 288), Item("Search next", 289), Item("Replace", 290),
                         Item("Go To", 402)}),
        Popup("View", {Item("Status Bar", 517)}),
        Popup("Help", {Item("Contents", 304), Item("About Notepad", 308)}),
    };
    return menu;
}

const SimMenu& TestAppMenu(bool mdi) {
    // The two submenus are built first because both menus below copy them. In the MDI menu
    // "Window" sits between them, which moves "Help" from position 1 to 2.
    static const SimMenuItem file =
        Popup("File", {Item("New", 101), Item("Open", 102), Separator(),
                       Popup("Recent", {Item("One", 111), Item("Two", 112)}), Separator(),
                       Item("Exit", 103)});
    static const SimMenuItem help =
        Popup("Help", {Item("About", 201), Item("Disabled item", 202, true)});
    static const SimMenu plain = {file, help};
    static const SimMenu withWindow = {
        file, Popup("Window", {Item("Tile", 301), Item("Cascade", 302)}), help};
    return mdi ? withWindow : plain;
}

unsigned StartProgram(SimDesktop& desktop, FileApi& files, const std::string& commandLine,
                      int show) {
    std::string first, rest;
    SplitCommandLine(commandLine, first, rest);
    // For C:\WINDOWS\NOTEPAD.EXE the leaf is NOTEPAD.EXE and the model NOTEPAD. The folder plays
    // no part in choosing a model, and neither does case.
    std::size_t cut = first.find_last_of("\\/:");
    std::string leaf = cut == std::string::npos ? first : first.substr(cut + 1);
    std::string model = leaf;
    if (EndsWithIgnoreCase(model, ".EXE")) model.resize(model.size() - 4);

    // The windows each model opens at the start.
    std::size_t needed = 0;
    // The counts are Notepad's frame and edit control, Program Manager's frame and client, and the
    // test program's frame, client and three documents. Zero means that no model has this name.
    if (EqualIgnoreCase(model, "notepad") || EqualIgnoreCase(model, "progman"))
        needed = 2;
    else if (EqualIgnoreCase(model, "testapp"))
        needed = 5;

    unsigned result;
    if (needed) {
        // Room is checked for all the windows together before any is created. The test program
        // needs room for 5 even when started without its documents.
        result = desktop.WindowCount() + needed <= SimDesktop::WINDOW_LIMIT ? kWinExecStarted
                                                                            : kWinExecNoRoom;
    } else {
        // The leaf is used here, not the model name, as that has lost its ".EXE". A name without
        // an extension counts as a program.
        std::size_t dot = leaf.rfind('.');
        std::string ext = dot == std::string::npos ? "EXE" : leaf.substr(dot + 1);
        bool program = EqualIgnoreCase(ext, "EXE") || EqualIgnoreCase(ext, "COM") ||
                       EqualIgnoreCase(ext, "BAT") || EqualIgnoreCase(ext, "PIF");
        // A program that has no model is reported as not found without a look at the files. Other
        // names are looked up: an existing file such as notes.txt gives DOS_BAD_FORMAT, a folder
        // or a missing file DOS_FILE_NOT_FOUND.
        int attributes = program || first.empty() ? -1 : files.GetFileAttributes(first);
        result =
            attributes >= 0 && !(attributes & ATTR_DIRECTORY) ? DOS_BAD_FORMAT : DOS_FILE_NOT_FOUND;
    }
    // Recorded before the model starts, so this entry comes ahead of those its windows cause.
    desktop.Record("WinExec \"" + commandLine + "\" " + std::to_string(show) + " " +
                   std::to_string(result));
    if (desktop.Tracing()) {
        TraceEvent e = desktop.TraceOf("exec");
        e.Text("command", commandLine).Number("show", show).Number("result", result);
        desktop.Trace(e);
    }
    if (result != kWinExecStarted) return result;

    bool started = false;
    if (EqualIgnoreCase(model, "notepad")) {
        // The whole rest of the line is one file name, so a path with spaces works with or without
        // quotes.
        std::string file = Unquoted(rest);
        // AddProgram takes over the ownership, so a plain pointer is kept to call Start, which
        // needs the number AddProgram returns.
        auto p = std::make_unique<Notepad>(files, file);
        Notepad* notepad = p.get();
        started = notepad->Start(desktop, desktop.AddProgram(std::move(p)), show);
        // The model was already added to the desktop, so a failed start marks it as ended.
        if (!started) notepad->ended = true;
    } else if (EqualIgnoreCase(model, "testapp")) {
        std::vector<std::string> words = Words(rest);
        std::string title = words.empty() ? "" : words[0];
        // Words are cut at blanks, so a title with spaces is written with underscores: Test_Window
        // becomes "Test Window".
        for (char& c : title)
            if (c == '_') c = ' ';
        bool mdi = false, hidden = false;
        std::string log;
        // The first word is the title, even if it reads "mdi". After it, a word that is not one of
        // the two options names the log file, and the last such word wins.
        for (std::size_t i = 1; i < words.size(); ++i) {
            if (EqualIgnoreCase(words[i], "mdi"))
                mdi = true;
            else if (EqualIgnoreCase(words[i], "hidden"))
                hidden = true;
            else
                log = words[i];
        }
        auto p = std::make_unique<TestApp>(files, title, mdi, log);
        TestApp* app = p.get();
        int id = desktop.AddProgram(std::move(p));
        // Without a title the program only shows its usage and ends; it did start.
        started = words.empty() || app->Start(desktop, id, show, hidden);
        // Covers both the usage case, which opens no windows yet reports success, and a frame that
        // could not be created.
        if (words.empty() || !started) app->ended = true;
    } else {
        // Only "progman" can get here, since names without a model have returned above. A new
        // model needs its own branch before this one as well as a window count.
        auto p = std::make_unique<Progman>();
        Progman* progman = p.get();
        started = progman->Start(desktop, desktop.AddProgram(std::move(p)), show);
        if (!started) progman->ended = true;
    }
    return started ? kWinExecStarted : kWinExecNoRoom;
}

} // namespace tavrin::sim
