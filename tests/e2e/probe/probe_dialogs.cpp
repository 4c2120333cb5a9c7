// The probe's commands for the editor, its dialogs, the clipboard and files:
//
//   probe dialog DIALOG [MS]        waits for a dialog (not a message box) and prints its
//                                   caption, owner, rectangle, client rectangle (screen
//                                   coordinates) and a line per control inside it:
//                                   "control: ID<tab>CLASS<tab>VISIBLE<tab>TEXT"
//   probe set-text DIALOG ID TEXT   sets the text of the control ID of the dialog (an Edit first,
//                                   where several controls share the id); escapes as in
//                                   set-edit-text
//   probe click DIALOG ID           presses the button ID of the dialog (posts its WM_COMMAND;
//                                   a Button first, where several controls share the id)
//   probe chars TITLE TEXT          types TEXT into the edit control inside the window TITLE as
//                                   WM_CHAR messages (\r for Enter; a \n is passed over)
//   probe select TITLE A B          selects characters A to B of that edit control
//   probe caret TITLE               that control's selection (start, end), the line of its start
//                                   and the first visible line
//   probe client TITLE              the client rectangle of the window TITLE on the screen
//   probe clipboard text TEXT | bitmap | empty
//                                   puts TEXT or a small bitmap on the clipboard, or empties it
//   probe clipboard-read            the text on the clipboard (exit status 1 without text)
//   probe post TITLE MESSAGE        posts WM_CLOSE (or a message number) to the window TITLE
//   probe lock FILE MS              holds FILE open for MS ms, shared with nobody; prints
//                                   "locked: yes" once it has it
//   probe hold-clipboard MS         keeps the clipboard open for MS ms; prints "holding: yes"
//                                   once it has it
//   probe cover L T R B MS          covers that area of the screen with a window of the probe's
//                                   own (not activated) for MS ms, then takes it away
//   probe title-like BEGIN END [MS] waits for a visible window whose title begins with BEGIN
//                                   and ends with END (in any case), then prints it
//
// DIALOG is the dialog's caption, "-" for an empty one, or "--owner OWNER" for the dialog owned
// by the window titled OWNER. Commands that take one wait for it (and for the control) for up to
// 20 s.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "probe.h"

namespace probe {

namespace {

struct DialogName {
    bool byOwner = false;
    std::string text;
};

// Reads DIALOG at argv[index]; returns the index after it, or 0 when it is missing.
int ReadDialogName(int argc, char** argv, int index, DialogName& named) {
    if (index >= argc) return 0;
    if (std::strcmp(argv[index], "--owner") == 0) {
        if (index + 1 >= argc) return 0;
        named.byOwner = true;
        named.text = argv[index + 1];
        return index + 2;
    }
    named.text = std::strcmp(argv[index], "-") == 0 ? "" : argv[index];
    return index + 1;
}

HWND FindDialog(const DialogName& named) {
    for (HWND w : TopLevelWindows()) {
        if (!IsWindowVisible(w) || ClassOf(w) != "#32770" || IsMessageBox(w)) continue;
        if ((named.byOwner ? OwnerTitle(w) : TextOf(w)) == named.text) return w;
    }
    return nullptr;
}

HWND WaitDialog(const DialogName& named, DWORD timeout) {
    HWND found = nullptr;
    WaitFor(timeout, [&] { return (found = FindDialog(named)); });
    return found;
}

// The control ID inside the dialog, one of the class given before any other of that id (a file
// dialog's list view has the id of its OK button, its name field three windows of one id).
HWND ControlOf(HWND dialog, int id, const char* preferred) {
    HWND other = nullptr;
    for (HWND c : Children(dialog)) {
        if (GetDlgCtrlID(c) != id) continue;
        if (lstrcmpiA(ClassOf(c).c_str(), preferred) == 0) return c;
        if (!other) other = c;
    }
    return other;
}

HWND WaitControl(const DialogName& named, int id, const char* preferred, HWND& dialog) {
    HWND control = nullptr;
    WaitFor(kDefaultTimeout, [&] {
        dialog = FindDialog(named);
        return dialog && (control = ControlOf(dialog, id, preferred));
    });
    return control;
}

void PrintRect(const char* what, const RECT& r) {
    std::printf("%s: %ld %ld %ld %ld\n", what, r.left, r.top, r.right, r.bottom);
}

RECT ClientOnScreen(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

int PrintDialog(HWND dialog) {
    std::printf("caption: %s\nowner: %s\n", Escaped(TextOf(dialog)).c_str(),
                Escaped(OwnerTitle(dialog)).c_str());
    RECT frame{};
    GetWindowRect(dialog, &frame);
    PrintRect("rect", frame);
    PrintRect("client", ClientOnScreen(dialog));
    for (HWND c : Children(dialog))
        std::printf("control: %d\t%s\t%d\t%s\n", GetDlgCtrlID(c), ClassOf(c).c_str(),
                    IsWindowVisible(c) ? 1 : 0, Escaped(TextOf(c)).c_str());
    return 0;
}

bool SetText(HWND control, const std::string& text) {
    DWORD_PTR reply = 0;
    std::wstring wide = Widened(text);
    return SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                               SMTO_NORMAL, kAnswerMs, &reply) &&
           reply;
}

int Chars(HWND edit, const std::string& text) {
    for (wchar_t c : Widened(text)) {
        if (c == L'\n') continue;
        DWORD_PTR reply = 0;
        if (!SendMessageTimeoutW(edit, WM_CHAR, c, 1, SMTO_NORMAL, kAnswerMs, &reply)) return 1;
    }
    return 0;
}

// Wine carries EM_GETSEL's pointers across processes (as it does a WM_GETTEXT buffer), so the
// whole 32-bit positions are read, not the 16-bit halves of the result.
int PrintCaret(HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    DWORD_PTR reply = 0;
    if (!SendMessageTimeoutA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                             reinterpret_cast<LPARAM>(&end), SMTO_ABORTIFHUNG, kAnswerMs, &reply))
        return 1;
    DWORD_PTR line = 0;
    DWORD_PTR first = 0;
    SendMessageTimeoutA(edit, EM_LINEFROMCHAR, start, 0, SMTO_ABORTIFHUNG, kAnswerMs, &line);
    SendMessageTimeoutA(edit, EM_GETFIRSTVISIBLELINE, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &first);
    std::printf("start: %lu\nend: %lu\nline: %lu\nfirst: %lu\n", static_cast<unsigned long>(start),
                static_cast<unsigned long>(end), static_cast<unsigned long>(line),
                static_cast<unsigned long>(first));
    return 0;
}

// The clipboard may be held for a moment by the program that last changed it.
bool OpenTheClipboard() {
    return WaitFor(2000, [] { return OpenClipboard(nullptr) != 0; });
}

int SetClipboard(const std::string& kind, const std::string& text) {
    if (!OpenTheClipboard()) return 1;
    EmptyClipboard();
    bool ok = true;
    if (kind == "text") {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        ok = block != nullptr;
        if (ok) {
            std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
            GlobalUnlock(block);
            ok = SetClipboardData(CF_TEXT, block) != nullptr;
        }
    } else if (kind == "bitmap") {
        static const WORD bits[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, bits);
        ok = bitmap && SetClipboardData(CF_BITMAP, bitmap) != nullptr;
    } else {
        ok = kind == "empty";
    }
    CloseClipboard();
    return ok ? 0 : 1;
}

int ReadClipboard() {
    if (!OpenTheClipboard()) return 1;
    int result = 1;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        if (const char* text = static_cast<const char*>(GlobalLock(block))) {
            std::printf("%s\n", Escaped(text).c_str());
            GlobalUnlock(block);
            result = 0;
        }
    }
    CloseClipboard();
    return result;
}

int Lock(const char* path, DWORD ms) {
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("locked: no (error %lu)\n", GetLastError());
        return 1;
    }
    std::printf("locked: yes\n");
    std::fflush(stdout);
    Sleep(ms);
    CloseHandle(file);
    return 0;
}

int HoldClipboard(DWORD ms) {
    DWORD start = GetTickCount();
    while (!OpenClipboard(nullptr)) {
        if (GetTickCount() - start > 5000) {
            std::printf("holding: no\n");
            return 1;
        }
        Sleep(10);
    }
    std::printf("holding: yes\n");
    std::fflush(stdout);
    Sleep(ms);
    CloseClipboard();
    return 0;
}

LRESULT CALLBACK CoverProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, m, wp, lp);
}

int Cover(const RECT& area, DWORD ms) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CoverProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "ProbeCover";
    RegisterClassA(&wc);
    HWND w = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, "ProbeCover", "",
                             WS_POPUP, area.left, area.top, area.right - area.left,
                             area.bottom - area.top, nullptr, nullptr, wc.hInstance, nullptr);
    if (!w) return 1;
    ShowWindow(w, SW_SHOWNOACTIVATE);
    DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < ms) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    DestroyWindow(w);
    return 0;
}

bool TitleLike(const std::string& title, const std::string& begin, const std::string& end) {
    return title.size() >= begin.size() + end.size() &&
           lstrcmpiA(title.substr(0, begin.size()).c_str(), begin.c_str()) == 0 &&
           lstrcmpiA(title.substr(title.size() - end.size()).c_str(), end.c_str()) == 0;
}

HWND EditOrComplain(const char* title) {
    HWND edit = EditOf(title);
    if (!edit) std::fprintf(stderr, "probe: no edit control in '%s'\n", title);
    return edit;
}

} // namespace

void PrintDialogUsage() {
    std::fprintf(stderr, "       probe dialog DIALOG [MS] | set-text DIALOG ID TEXT | "
                         "click DIALOG ID | chars TITLE TEXT | select TITLE A B | caret TITLE | "
                         "client TITLE | clipboard text TEXT|bitmap|empty | clipboard-read | "
                         "post TITLE MESSAGE | lock FILE MS | cover L T R B MS | "
                         "title-like BEGIN END [MS]\n"
                         "       (DIALOG: TITLE, - for an empty one, or --owner OWNER)\n");
}

int RunDialogCommand(int argc, char** argv) {
    std::string command = argv[1];
    DialogName named;
    int next = 0;
    if (command == "dialog" && (next = ReadDialogName(argc, argv, 2, named))) {
        HWND dialog = WaitDialog(named, TimeoutArg(argc, argv, next));
        return dialog ? PrintDialog(dialog) : 1;
    }
    if ((command == "set-text" || command == "click") &&
        (next = ReadDialogName(argc, argv, 2, named)) &&
        argc >= next + (command == "click" ? 1 : 2)) {
        HWND dialog = nullptr;
        int id = static_cast<int>(std::strtol(argv[next], nullptr, 10));
        bool click = command == "click";
        HWND control = WaitControl(named, id, click ? "Button" : "Edit", dialog);
        if (!control) {
            std::fprintf(stderr, "probe: no control %d in the dialog '%s'\n", id,
                         named.text.c_str());
            return 1;
        }
        if (!click) return SetText(control, Unescaped(argv[next + 1])) ? 0 : 1;
        // The dialog's own procedure acts on the button's command.
        return PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(control))
                   ? 0
                   : 1;
    }
    if (command == "chars" && argc >= 4) {
        HWND edit = EditOrComplain(argv[2]);
        return edit ? Chars(edit, Unescaped(argv[3])) : 1;
    }
    if (command == "select" && argc >= 5) {
        HWND edit = EditOrComplain(argv[2]);
        DWORD_PTR reply = 0;
        return edit && SendMessageTimeoutA(edit, EM_SETSEL, std::strtoul(argv[3], nullptr, 10),
                                           std::strtol(argv[4], nullptr, 10), SMTO_ABORTIFHUNG,
                                           kAnswerMs, &reply)
                   ? 0
                   : 1;
    }
    if (command == "caret" && argc >= 3) {
        HWND edit = EditOrComplain(argv[2]);
        return edit ? PrintCaret(edit) : 1;
    }
    if (command == "client" && argc >= 3) {
        HWND w = FindTitled(argv[2]);
        if (!w) return 1;
        RECT r = ClientOnScreen(w);
        std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
        return 0;
    }
    if (command == "clipboard" && argc >= 3)
        return SetClipboard(argv[2], argc >= 4 ? Unescaped(argv[3]) : "");
    if (command == "clipboard-read") return ReadClipboard();
    if (command == "post" && argc >= 4) {
        HWND w = FindTitled(argv[2]);
        UINT message = std::strcmp(argv[3], "WM_CLOSE") == 0
                           ? WM_CLOSE
                           : static_cast<UINT>(std::strtoul(argv[3], nullptr, 0));
        return w && PostMessageA(w, message, 0, 0) ? 0 : 1;
    }
    if (command == "hold-clipboard" && argc >= 3)
        return HoldClipboard(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10)));
    if (command == "lock" && argc >= 4)
        return Lock(argv[2], static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)));
    if (command == "cover" && argc >= 7) {
        RECT area{std::strtol(argv[2], nullptr, 10), std::strtol(argv[3], nullptr, 10),
                  std::strtol(argv[4], nullptr, 10), std::strtol(argv[5], nullptr, 10)};
        return Cover(area, static_cast<DWORD>(std::strtoul(argv[6], nullptr, 10)));
    }
    if (command == "title-like" && argc >= 4) {
        HWND found = nullptr;
        bool seen = WaitFor(TimeoutArg(argc, argv, 4), [&] {
            for (HWND w : TopLevelWindows())
                if (IsWindowVisible(w) && TitleLike(TextOf(w), argv[2], argv[3]))
                    return (found = w) != nullptr;
            return false;
        });
        if (!seen) return 1;
        std::printf("%s\t%s\n", Handle(found).c_str(), Escaped(TextOf(found)).c_str());
        return 0;
    }
    return -1;
}

} // namespace probe
