// TAVRINMAINPROC, the main window's procedure: the editor fills the window, changes to its
// text are tracked, the Edit menu follows the clipboard and the selection, and every menu
// command is carried out, never while a script runs or a dialog of ours is open.
#include "interp/run_loop.h"
#include "res/resource.h"
#include "shell/shell.h"

namespace tavrin::shell {

namespace {

int g_busyDepth = 0;
bool g_running = false;
bool g_closePending = false;

void UpdateEditMenu(HWND window) {
    HMENU menu = GetMenu(window);
    if (!menu) return;
    // Asking for the formats needs no open clipboard, so another program that holds it open
    // cannot stall the menu; Wine offers CF_TEXT for Unicode text too.
    bool text = IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_OEMTEXT);
    EnableMenuItem(menu, IDM_EDIT_PASTE, MF_BYCOMMAND | (text ? MF_ENABLED : MF_GRAYED));
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(EditorWindow, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    UINT selection = MF_BYCOMMAND | (start == end ? MF_GRAYED : MF_ENABLED);
    EnableMenuItem(menu, IDM_EDIT_CUT, selection);
    EnableMenuItem(menu, IDM_EDIT_COPY, selection);
}

// Returns false for an id that is none of ours.
bool RunCommand(int id) {
    switch (id) {
    case IDM_FILE_NEW:
        NewScript();
        break;
    case IDM_FILE_OPEN:
        OpenScript();
        break;
    case IDM_FILE_RUN:
        RunCurrentScript();
        break;
    case IDM_FILE_SAVE:
        SaveScript();
        break;
    case IDM_FILE_SAVEAS:
        SaveScriptAs();
        break;
    case IDM_FILE_EXIT:
        PostMessageA(MainWindow, WM_CLOSE, 0, 0);
        break;
    case IDM_EDIT_CUT:
        SendMessageA(EditorWindow, WM_CUT, 0, 0);
        break;
    case IDM_EDIT_COPY:
        SendMessageA(EditorWindow, WM_COPY, 0, 0);
        break;
    case IDM_EDIT_PASTE:
        SendMessageA(EditorWindow, WM_PASTE, 0, 0);
        break;
    case IDM_EDIT_GOTO:
        GotoLine();
        break;
    case IDM_HELP_HELPONHELP:
        ShowHelp(HELP_HELPONHELP);
        break;
    case IDM_HELP_INDEX:
        ShowHelp(HELP_INDEX);
        break;
    case IDM_HELP_ABOUT:
        ShowAbout();
        break;
    default:
        return false;
    }
    SetFocus(EditorWindow);
    return true;
}

} // namespace

ShellBusy::ShellBusy() {
    ++g_busyDepth;
}
ShellBusy::~ShellBusy() {
    --g_busyDepth;
}
bool ShellIsBusy() {
    return g_busyDepth > 0 || g_running;
}

void RunCurrentScript() {
    g_running = true;
    RunScript();
    g_running = false;
    if (g_closePending) {
        g_closePending = false;
        PostMessageA(MainWindow, WM_CLOSE, 0, 0);
    }
}

int ShellMessage(const std::string& text, const char* caption, UINT style) {
    return MessageBoxA(MainWindow, text.c_str(), caption, style);
}

LRESULT CALLBACK TAVRINMAINPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        // Win32 moved the notification code from lParam's high word to wParam's.
        if (id == ID_EDITOR) {
            if (HIWORD(wParam) == EN_CHANGE) System().editor.NoteChange();
            return 0;
        }
        if (ShellIsBusy()) return 0;
        ShellBusy busy;
        if (id >= IDM_INSERT_FIRST && id <= IDM_INSERT_LAST) {
            InsertTemplate(id);
            return 0;
        }
        if (RunCommand(id)) return 0;
        break;
    }
    case WM_SIZE:
        MoveWindow(EditorWindow, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETFOCUS:
        SetFocus(EditorWindow);
        return 0;
    case WM_INITMENU:
        UpdateEditMenu(window);
        return 0;
    case WM_CLOSE:
        // A script may close its own window; it is closed once the run has ended.
        if (g_running) {
            g_closePending = true;
            return 0;
        }
        if (ShellIsBusy()) return 0;
        {
            ShellBusy busy;
            if (QuerySaveChanges()) DestroyWindow(window);
        }
        return 0;
    case WM_QUERYENDSESSION: {
        ShellBusy busy;
        return QuerySaveChanges() ? TRUE : FALSE;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace tavrin::shell
