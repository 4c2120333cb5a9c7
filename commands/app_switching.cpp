// PREVAPP, NEXTAPP and ALIGN: walks of the top-level windows and the desktop's icons.
#include <string>

#include "commands/handlers.h"
#include "interp/ansi.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

constexpr int kClassBuffer = 256;

// Every program thread owns a hidden, titled input-method window; activating one would leave
// the user with a stray "Default IME" window instead of a program.
bool IsInputMethodWindow(Hwnd window) {
    std::string name = Os().windows->GetClassName(window, kClassBuffer);
    return EqualIgnoreCase(name, "IME") || EqualIgnoreCase(name, "MSCTFIME UI");
}

// Hidden windows qualify: only a title, and not being the interpreter's own, is asked for.
bool IsApplication(Hwnd window, Hwnd main) {
    WindowApi& w = *Os().windows;
    return window != main && !w.GetWindowText(window, 2).empty() && !IsInputMethodWindow(window);
}

// From start, following relation, to the first application window; none at the end of the list.
void ActivateFirstFrom(Hwnd start, unsigned relation) {
    WindowApi& w = *Os().windows;
    const Hwnd main = Os().editor->MainWindow();
    Hwnd h = start;
    while (h && !IsApplication(h, main))
        h = w.GetWindow(h, relation);
    if (h) w.SetActiveWindow(h);
}

} // namespace

StatusCode PreviousApplication() {
    WindowApi& w = *Os().windows;
    ActivateFirstFrom(w.GetWindow(Os().editor->MainWindow(), GW_HWNDLAST), GW_HWNDPREV);
    return STATUS_OK;
}

StatusCode NextApplication() {
    WindowApi& w = *Os().windows;
    ActivateFirstFrom(w.GetWindow(Os().editor->MainWindow(), GW_HWNDNEXT), GW_HWNDNEXT);
    return STATUS_OK;
}

StatusCode ArrangeIcons() {
    WindowApi& w = *Os().windows;
    if (Hwnd desktop = w.GetDesktopWindow()) w.ArrangeIconicWindows(desktop);
    return STATUS_OK;
}

} // namespace tavrin
