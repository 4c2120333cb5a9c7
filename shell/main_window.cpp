// TAVRINMAINPROC, the main window's procedure: the editor fills the window, changes to its
// text are tracked, and the window closes on Exit. The other menu commands come later.
#include "res/resource.h"
#include "shell/shell.h"

namespace tavrin::shell {

LRESULT CALLBACK TAVRINMAINPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // Win32 moved the notification code from lParam's high word to wParam's.
        if (LOWORD(wParam) == ID_EDITOR) {
            if (HIWORD(wParam) == EN_CHANGE) System().editor.NoteChange();
            return 0;
        }
        if (LOWORD(wParam) == IDM_FILE_EXIT) {
            PostMessageA(window, WM_CLOSE, 0, 0);
            SetFocus(EditorWindow);
            return 0;
        }
        break;
    case WM_SIZE:
        MoveWindow(EditorWindow, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETFOCUS:
        SetFocus(EditorWindow);
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace tavrin::shell
