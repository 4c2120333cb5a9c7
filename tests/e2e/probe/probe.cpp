// probe: looks at the desktop for the end-to-end tests. It runs on the same (Wine) desktop as
// the program under test and prints what it finds on standard output, one fact a line.
//
//   probe list                      every top-level window, in Z order
//   probe find TITLE                the first window titled exactly TITLE
//   probe wait TITLE [MS]           waits until a window titled TITLE exists, then prints it
//   probe shown TITLE [MS]          waits until a window titled TITLE is visible, then prints it
//   probe gone TITLE [MS]           waits until no window is titled TITLE
//   probe box [MS]                  waits for a message box, prints caption, text and buttons
//   probe press BUTTON [MS]         presses BUTTON of the message box and waits for it to go
//   probe --owner OWNER box|press   the same, for a box owned by the window titled OWNER (a
//                                   file dialog's boxes may have the dialog's caption)
//   probe edit-text TITLE           the text of the edit control inside the window TITLE
//   probe menubar TITLE             whether the window has a menu; its frame, menu bar and
//                                   client rectangles (screen coordinates) and the menu
//                                   colours, to check a screenshot
//   probe command TITLE ID          posts the menu command ID to the window TITLE
//   probe break                     takes the focus with a window of its own, then presses
//                                   Ctrl+Break
//   probe answers TITLE [MS]        sends WM_NULL to the window TITLE and waits at most MS for
//                                   the answer; prints whether it came, after how long, and
//                                   whether the system takes the window for hung
//   probe set-edit-text TITLE TEXT  sets the text of the edit control inside the window TITLE
//                                   (WM_SETTEXT; \r, \n, \t and \\ in TEXT stand for CR, LF,
//                                   tab, \; \xNN for the byte NN)
//   probe state TITLE               visible, iconic, zoomed, enabled, foreground (yes/no) and
//                                   the rectangle of the window TITLE
//   probe children TITLE            every window inside the window TITLE, in Z order, a line
//                                   each (child lines, below)
//   probe focus                     the foreground window and the focus window of its thread
//   probe run CMDLINE SHOW          starts a program with WinExec; prints its result
//   probe show TITLE N              ShowWindow(N) on the window TITLE
//   probe activate TITLE            makes the window TITLE the foreground window
//   probe activate-desktop          makes the desktop window the foreground window
//   probe close TITLE               posts WM_SYSCOMMAND SC_CLOSE to the window TITLE
//   probe keys KEY...               types keys with SendInput, 40 ms per event, into the
//                                   foreground window: a character, or a name (F1-F24, Enter,
//                                   Esc, Tab, Space, Back, Del, Ins, Home, End, PgUp, PgDn, Up,
//                                   Down, Left, Right, Caps, Num, Scroll), after any of Shift+,
//                                   Ctrl+ and Alt+ (Shift+a, Ctrl+Shift+Home)
//   probe wait-text TITLE TEXT [MS] waits until the edit control inside the window TITLE holds
//                                   TEXT (escapes as set-edit-text takes them, and \xNN for a
//                                   byte, as the command line carries only ASCII intact)
//   probe menu [MS]                 waits until a popup menu (class #32768) is visible; prints
//                                   menu: yes or no
//   probe cursor                    the pointer's position: X Y
//   probe selection TITLE           START END of the selection of the edit control in TITLE
//   probe char-pos TITLE INDEX      a screen point inside character INDEX of that control: X Y
//
// The editor's and the dialogs' commands are listed in probe_dialogs.cpp.
//
// Window lines are: handle, visible (0/1), iconic (0/1), rectangle "L T R B", class, title,
// separated by tabs. Child lines are: handle, parent handle, control id, visible, iconic,
// zoomed, active (1 for the active document of an MDI client), rectangle, class, title.
// Texts are printed as they are, with CR, LF, tab and backslash escaped.
// A program started by run inherits the probe's standard output: redirect it to a file, or a
// reader of a pipe waits until that program ends.
// answers and set-edit-text find their window without sending it a message, so that a window
// that does not answer cannot hold the probe.
// keys lets the foreground window answer a message after each event, so that the next command
// sees the keys' effect.
// Exit status: 0 done, 1 not found or timed out, 2 usage error.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "probe.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace probe;

namespace {

void PrintWindowLine(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    std::printf("0x%08lX\t%d\t%d\t%ld %ld %ld %ld\t%s\t%s\n",
                static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(w)),
                IsWindowVisible(w) ? 1 : 0, IsIconic(w) ? 1 : 0, r.left, r.top, r.right, r.bottom,
                ClassOf(w).c_str(), Escaped(TextOf(w)).c_str());
}

std::string WithoutMnemonic(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

struct Button {
    HWND window;
    int id;
    std::string text;
    long left;
};

std::vector<Button> ButtonsOf(HWND box) {
    std::vector<Button> buttons;
    for (HWND c : Children(box)) {
        if (ClassOf(c) != "Button" || !IsWindowVisible(c)) continue;
        RECT r{};
        GetWindowRect(c, &r);
        buttons.push_back({c, GetDlgCtrlID(c), WithoutMnemonic(TextOf(c)), r.left});
    }
    std::sort(buttons.begin(), buttons.end(),
              [](const Button& a, const Button& b) { return a.left < b.left; });
    return buttons;
}

void PrintBox(HWND box) {
    std::printf("caption: %s\n", Escaped(TextOf(box)).c_str());
    bool icon = false;
    for (HWND c : Children(box)) {
        if (ClassOf(c) != "Static" || !IsWindowVisible(c)) continue;
        LONG style = GetWindowLongA(c, GWL_STYLE);
        if ((style & SS_TYPEMASK) == SS_ICON) {
            icon = icon || SendMessageA(c, STM_GETICON, 0, 0) != 0;
            continue;
        }
        std::string text = TextOf(c);
        if (!text.empty()) std::printf("text: %s\n", Escaped(text).c_str());
    }
    std::string names;
    for (const Button& b : ButtonsOf(box))
        names += (names.empty() ? "" : " ") + b.text;
    std::printf("buttons: %s\n", names.c_str());
    std::printf("icon: %s\n", icon ? "yes" : "no");
    HWND owner = GetWindow(box, GW_OWNER);
    std::printf("owner: %s\n", owner ? Escaped(TextOf(owner)).c_str() : "");
}

LRESULT CALLBACK FocusWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, m, wp, lp);
}

void Pump(DWORD ms) {
    DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < ms) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

int PressBreak() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = FocusWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "ProbeFocus";
    RegisterClassA(&wc);
    HWND w = CreateWindowA("ProbeFocus", "Probe focus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                           300, 200, nullptr, nullptr, wc.hInstance, nullptr);
    if (!w) return 1;
    SetForegroundWindow(w);
    Pump(300);
    bool focused = GetForegroundWindow() == w;
    INPUT keys[4] = {};
    const WORD vks[4] = {VK_CONTROL, VK_CANCEL, VK_CANCEL, VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = vks[i];
        keys[i].ki.wScan = static_cast<WORD>(MapVirtualKeyA(vks[i], MAPVK_VK_TO_VSC));
        keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    UINT sent = SendInput(4, keys, sizeof(INPUT));
    Pump(300);
    std::printf("focused: %s\nsent: %u\n", focused ? "yes" : "no", sent);
    DestroyWindow(w);
    return sent == 4 ? 0 : 1;
}

// The menu bar is the SM_CYMENU strip right above the client area (GetMenuBarInfo fails under
// Wine 8); it is printed for a window without a menu too, so that a screenshot check can fail on
// its pixels.
int PrintMenuBar(HWND w) {
    std::printf("menu: %s\n", GetMenu(w) ? "yes" : "no");
    RECT frame{};
    GetWindowRect(w, &frame);
    RECT client{};
    GetClientRect(w, &client);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    int menuHeight = GetSystemMetrics(SM_CYMENU);
    COLORREF menu = GetSysColor(COLOR_MENU);
    COLORREF text = GetSysColor(COLOR_MENUTEXT);
    std::printf("frame: %ld %ld %ld %ld\n", frame.left, frame.top, frame.right, frame.bottom);
    std::printf("menubar: %ld %ld %ld %ld\n", origin.x, origin.y - menuHeight,
                origin.x + client.right, origin.y);
    std::printf("client: %ld %ld %ld %ld\n", origin.x, origin.y, origin.x + client.right,
                origin.y + client.bottom);
    std::printf("menu-colour: %02X%02X%02X\n", GetRValue(menu), GetGValue(menu), GetBValue(menu));
    std::printf("menu-text-colour: %02X%02X%02X\n", GetRValue(text), GetGValue(text),
                GetBValue(text));
    return 0;
}

double Seconds() {
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// FindWindow reads the titles the system keeps and sends no message.
int Answers(const char* title, DWORD timeout) {
    HWND w = FindWindowA(nullptr, title);
    if (!w) return 1;
    DWORD_PTR reply = 0;
    double start = Seconds();
    bool answered = SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, timeout, &reply) != 0;
    double took = Seconds() - start;
    std::printf("answered: %s\nms: %.0f\nhung: %s\n", answered ? "yes" : "no", took * 1000,
                IsHungAppWindow(w) ? "yes" : "no");
    return answered ? 0 : 1;
}

int SetEditText(const char* title, const std::string& text) {
    HWND w = FindWindowA(nullptr, title);
    HWND edit = w ? FindWindowExA(w, nullptr, "Edit", nullptr) : nullptr;
    if (!edit) return 1;
    DWORD_PTR reply = 0;
    std::wstring wide = Widened(text);
    bool set = SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                                   SMTO_NORMAL, kDefaultTimeout, &reply) != 0;
    return set && reply ? 0 : 1;
}

const char* YesNo(bool value) {
    return value ? "yes" : "no";
}

int PrintState(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    std::printf("visible: %s\niconic: %s\nzoomed: %s\nenabled: %s\nforeground: %s\n",
                YesNo(IsWindowVisible(w)), YesNo(IsIconic(w)), YesNo(IsZoomed(w)),
                YesNo(IsWindowEnabled(w)), YesNo(GetForegroundWindow() == w));
    std::printf("rect: %ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    return 0;
}

// The active document of an MDI client is asked of the client; other windows have none.
HWND ActiveDocument(HWND window) {
    if (lstrcmpiA(ClassOf(window).c_str(), "MDIClient") != 0) return nullptr;
    DWORD_PTR active = 0;
    if (!SendMessageTimeoutA(window, WM_MDIGETACTIVE, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &active))
        return nullptr;
    return reinterpret_cast<HWND>(active);
}

int PrintChildren(HWND top) {
    for (HWND c : Children(top)) {
        HWND parent = GetParent(c);
        RECT r{};
        GetWindowRect(c, &r);
        std::printf("%s\t%s\t%d\t%d\t%d\t%d\t%d\t%ld %ld %ld %ld\t%s\t%s\n", Handle(c).c_str(),
                    Handle(parent).c_str(), GetDlgCtrlID(c), IsWindowVisible(c) ? 1 : 0,
                    IsIconic(c) ? 1 : 0, IsZoomed(c) ? 1 : 0, ActiveDocument(parent) == c ? 1 : 0,
                    r.left, r.top, r.right, r.bottom, ClassOf(c).c_str(),
                    Escaped(TextOf(c)).c_str());
    }
    return 0;
}

void PrintNamed(const char* what, HWND w) {
    std::printf("%s: %s\n%s-class: %s\n%s-title: %s\n", what, Handle(w).c_str(), what,
                w ? ClassOf(w).c_str() : "", what, w ? Escaped(TextOf(w)).c_str() : "");
}

int PrintFocus() {
    HWND foreground = GetForegroundWindow();
    HWND focus = nullptr;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (foreground && GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info))
        focus = info.hwndFocus;
    PrintNamed("foreground", foreground);
    PrintNamed("focus", focus);
    return 0;
}

int Run(const char* commandLine, const char* show) {
    UINT result = WinExec(commandLine, static_cast<UINT>(std::strtoul(show, nullptr, 10)));
    std::printf("result: %u\n", result);
    return result >= 32 ? 0 : 1;
}

constexpr DWORD kKeyEventMs = 40;

struct NamedKey {
    const char* name;
    WORD vk;
    bool extended;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", VK_RETURN, false}, {"Esc", VK_ESCAPE, false}, {"Tab", VK_TAB, false},
    {"Space", VK_SPACE, false},  {"Back", VK_BACK, false},  {"Del", VK_DELETE, true},
    {"Ins", VK_INSERT, true},    {"Home", VK_HOME, true},   {"End", VK_END, true},
    {"PgUp", VK_PRIOR, true},    {"PgDn", VK_NEXT, true},   {"Up", VK_UP, true},
    {"Down", VK_DOWN, true},     {"Left", VK_LEFT, true},   {"Right", VK_RIGHT, true},
    {"Caps", VK_CAPITAL, false}, {"Num", VK_NUMLOCK, true}, {"Scroll", VK_SCROLL, false},
};

void SendKeyEvent(WORD vk, bool extended, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    SendInput(1, &input, sizeof input);
    Sleep(kKeyEventMs);
    DWORD_PTR reply = 0;
    if (HWND front = GetForegroundWindow())
        SendMessageTimeoutA(front, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &reply);
}

// One key as `keys` takes it; false when it names no key.
bool PressKey(const std::string& key) {
    std::vector<WORD> modifiers;
    std::string rest = key;
    const std::pair<const char*, WORD> prefixes[] = {
        {"Shift+", VK_SHIFT}, {"Ctrl+", VK_CONTROL}, {"Alt+", VK_MENU}};
    for (bool again = true; again && rest.size() > 1;) {
        again = false;
        for (const auto& [prefix, vk] : prefixes) {
            std::size_t n = std::strlen(prefix);
            if (rest.size() > n && lstrcmpiA(rest.substr(0, n).c_str(), prefix) == 0) {
                modifiers.push_back(vk);
                rest = rest.substr(n);
                again = true;
            }
        }
    }
    WORD vk = 0;
    bool extended = false;
    if (rest.size() == 1) {
        SHORT scan = VkKeyScanA(rest[0]);
        if (scan == -1) return false;
        vk = LOBYTE(scan);
        if (HIBYTE(scan) & 1) modifiers.push_back(VK_SHIFT);
    } else if (rest.size() >= 2 && (rest[0] == 'F' || rest[0] == 'f') &&
               std::strtoul(rest.c_str() + 1, nullptr, 10) >= 1 &&
               std::strtoul(rest.c_str() + 1, nullptr, 10) <= 24) {
        vk = static_cast<WORD>(VK_F1 + std::strtoul(rest.c_str() + 1, nullptr, 10) - 1);
    } else {
        for (const NamedKey& k : kNamedKeys)
            if (lstrcmpiA(k.name, rest.c_str()) == 0) {
                vk = k.vk;
                extended = k.extended;
            }
        if (!vk) return false;
    }
    for (WORD m : modifiers)
        SendKeyEvent(m, false, false);
    SendKeyEvent(vk, extended, false);
    SendKeyEvent(vk, extended, true);
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m)
        SendKeyEvent(*m, false, true);
    return true;
}

int PressKeys(int argc, char** argv) {
    for (int i = 2; i < argc; ++i)
        if (!PressKey(argv[i])) {
            std::fprintf(stderr, "probe: no key '%s'\n", argv[i]);
            return 2;
        }
    return 0;
}

bool MenuVisible() {
    for (HWND w : TopLevelWindows())
        if (IsWindowVisible(w) && ClassOf(w) == "#32768") return true;
    return false;
}

int PrintSelection(HWND edit) {
    DWORD_PTR reply = 0;
    // EM_GETSEL's pointers would point into the probe: the packed result is read instead.
    if (!SendMessageTimeoutA(edit, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &reply)) return 1;
    std::printf("%u %u\n", static_cast<unsigned>(LOWORD(reply)),
                static_cast<unsigned>(HIWORD(reply)));
    return 0;
}

// A few pixels into the character, clear of its left edge.
int PrintCharPos(HWND edit, int index) {
    DWORD_PTR reply = 0;
    if (!SendMessageTimeoutA(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0, SMTO_ABORTIFHUNG,
                             kAnswerMs, &reply) ||
        reply == static_cast<DWORD_PTR>(-1))
        return 1;
    POINT p{static_cast<SHORT>(LOWORD(reply)) + 2, static_cast<SHORT>(HIWORD(reply)) + 5};
    ClientToScreen(edit, &p);
    std::printf("%ld %ld\n", p.x, p.y);
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: probe list | find TITLE | wait TITLE [MS] | shown TITLE [MS] | "
                         "gone TITLE [MS] | box [MS] | press BUTTON [MS] | edit-text TITLE | "
                         "menubar TITLE | command TITLE ID | break | answers TITLE [MS] | "
                         "set-edit-text TITLE TEXT | state TITLE | children TITLE | focus | "
                         "run CMDLINE SHOW | show TITLE N | activate TITLE | activate-desktop | "
                         "close TITLE | keys KEY... | wait-text TITLE TEXT [MS] | menu [MS] | "
                         "cursor | selection TITLE | char-pos TITLE INDEX\n");
    PrintDialogUsage();
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // A leading --owner OWNER limits box and press to the boxes owned by the window OWNER.
    const char* owner = nullptr;
    if (argc >= 3 && std::strcmp(argv[1], "--owner") == 0) {
        owner = argv[2];
        argv[2] = argv[0];
        argv += 2;
        argc -= 2;
    }
    if (argc < 2) return Usage();
    // Lines end in LF alone, as the shell scripts that read them expect.
    _setmode(_fileno(stdout), _O_BINARY);
    std::string command = argv[1];
    int result = 1;
    if (command == "list") {
        for (HWND w : TopLevelWindows())
            PrintWindowLine(w);
        result = 0;
    } else if (command == "find" && argc >= 3) {
        if (HWND w = FindTitled(argv[2])) {
            PrintWindowLine(w);
            result = 0;
        }
    } else if (command == "wait" && argc >= 3) {
        HWND found = nullptr;
        if (WaitFor(TimeoutArg(argc, argv, 3), [&] { return (found = FindTitled(argv[2])); })) {
            PrintWindowLine(found);
            result = 0;
        }
    } else if (command == "shown" && argc >= 3) {
        HWND found = nullptr;
        if (WaitFor(TimeoutArg(argc, argv, 3), [&] {
                found = FindTitled(argv[2]);
                return found && IsWindowVisible(found);
            })) {
            PrintWindowLine(found);
            result = 0;
        }
    } else if (command == "gone" && argc >= 3) {
        result = WaitFor(TimeoutArg(argc, argv, 3), [&] { return !FindTitled(argv[2]); }) ? 0 : 1;
    } else if (command == "box") {
        HWND box = nullptr;
        if (WaitFor(TimeoutArg(argc, argv, 2), [&] { return (box = FindMessageBox(owner)); })) {
            PrintBox(box);
            result = 0;
        }
    } else if (command == "press" && argc >= 3) {
        HWND box = nullptr;
        DWORD timeout = TimeoutArg(argc, argv, 3);
        if (WaitFor(timeout, [&] { return (box = FindMessageBox(owner)); })) {
            for (const Button& b : ButtonsOf(box)) {
                if (lstrcmpiA(b.text.c_str(), argv[2]) != 0) continue;
                // The box's own dialog procedure ends it with the button's id.
                PostMessageA(box, WM_COMMAND, MAKEWPARAM(b.id, BN_CLICKED),
                             reinterpret_cast<LPARAM>(b.window));
                result = WaitFor(timeout, [&] { return !IsWindow(box); }) ? 0 : 1;
                break;
            }
            if (result) std::fprintf(stderr, "probe: no button '%s' went through\n", argv[2]);
        }
    } else if (command == "edit-text" && argc >= 3) {
        if (HWND w = FindTitled(argv[2])) {
            for (HWND c : Children(w)) {
                if (lstrcmpiA(ClassOf(c).c_str(), "Edit") != 0) continue;
                std::printf("%s\n", Escaped(TextOf(c)).c_str());
                result = 0;
                break;
            }
        }
    } else if (command == "menubar" && argc >= 3) {
        if (HWND w = FindTitled(argv[2])) result = PrintMenuBar(w);
    } else if (command == "command" && argc >= 4) {
        if (HWND w = FindTitled(argv[2])) {
            WORD id = static_cast<WORD>(std::strtoul(argv[3], nullptr, 10));
            result = PostMessageA(w, WM_COMMAND, MAKEWPARAM(id, 0), 0) ? 0 : 1;
        }
    } else if (command == "break") {
        result = PressBreak();
    } else if (command == "answers" && argc >= 3) {
        result = Answers(argv[2], TimeoutArg(argc, argv, 3));
    } else if (command == "set-edit-text" && argc >= 4) {
        result = SetEditText(argv[2], Unescaped(argv[3]));
    } else if (command == "state" && argc >= 3) {
        if (HWND w = FindTitled(argv[2])) result = PrintState(w);
    } else if (command == "children" && argc >= 3) {
        if (HWND w = FindTitled(argv[2])) result = PrintChildren(w);
    } else if (command == "focus") {
        result = PrintFocus();
    } else if (command == "run" && argc >= 4) {
        result = Run(argv[2], argv[3]);
    } else if (command == "show" && argc >= 4) {
        if (HWND w = FindTitled(argv[2])) {
            ShowWindow(w, static_cast<int>(std::strtol(argv[3], nullptr, 10)));
            result = 0;
        }
    } else if (command == "activate" && argc >= 3) {
        if (HWND w = FindTitled(argv[2])) result = SetForegroundWindow(w) ? 0 : 1;
    } else if (command == "activate-desktop") {
        result = SetForegroundWindow(GetDesktopWindow()) ? 0 : 1;
    } else if (command == "close" && argc >= 3) {
        if (HWND w = FindTitled(argv[2]))
            result = PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
    } else if (command == "keys" && argc >= 3) {
        result = PressKeys(argc, argv);
    } else if (command == "wait-text" && argc >= 4) {
        std::string want = Unescaped(argv[3]);
        std::string last;
        result = WaitFor(TimeoutArg(argc, argv, 4),
                         [&] {
                             HWND edit = EditOf(argv[2]);
                             last = edit ? TextOf(edit) : "";
                             return edit && last == want;
                         })
                     ? 0
                     : 1;
        std::printf("%s\n", Escaped(last).c_str());
    } else if (command == "menu") {
        result = WaitFor(TimeoutArg(argc, argv, 2), MenuVisible) ? 0 : 1;
        std::printf("menu: %s\n", YesNo(result == 0));
    } else if (command == "cursor") {
        POINT p{};
        if (GetCursorPos(&p)) {
            std::printf("%ld %ld\n", p.x, p.y);
            result = 0;
        }
    } else if (command == "selection" && argc >= 3) {
        if (HWND edit = EditOf(argv[2])) result = PrintSelection(edit);
    } else if (command == "char-pos" && argc >= 4) {
        if (HWND edit = EditOf(argv[2]))
            result = PrintCharPos(edit, static_cast<int>(std::strtol(argv[3], nullptr, 10)));
    } else if ((result = RunDialogCommand(argc, argv)) < 0) {
        return Usage();
    }
    std::fflush(stdout);
    return result;
}
