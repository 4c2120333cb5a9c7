// The MDI commands, FOCUSON and MDIACTIVATE: requests to an application's MDI client and the
// lookup of a child window by its title.
#include <cstring>
#include <string>

#include "commands/handlers.h"
#include "commands/windows.h"
#include "interp/ansi.h"
#include "interp/command_table.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

constexpr int kClassBuffer = 256;
// A child's text is read with this buffer: longer search texts can match nothing.
constexpr int kChildTextBuffer = 128;
// The longest search text FOCUSON takes.
constexpr std::size_t kSearchTextMax = 239;

// Windows spell the class MDIClient; it is created as MDICLIENT. Class names ignore case.
bool IsMdiClient(Hwnd window) {
    return EqualIgnoreCase(Os().windows->GetClassName(window, kClassBuffer), "MDICLIENT");
}

// The first direct child of window that is an MDI client; 0 when there is none.
Hwnd MdiClientOf(Hwnd window) {
    if (!window) return 0;
    WindowApi& w = *Os().windows;
    for (Hwnd h = w.GetWindow(window, GW_CHILD); h; h = w.GetWindow(h, GW_HWNDNEXT))
        if (IsMdiClient(h)) return h;
    return 0;
}

// The first window whose text begins with text, in the same case: the focused client's
// documents, or else the focus window's siblings, the focus window included.
Hwnd LookupChildByTitle(const std::string& text) {
    const std::size_t n = text.size();
    if (n > static_cast<std::size_t>(kChildTextBuffer - 1)) return 0;
    WindowApi& w = *Os().windows;
    Hwnd focus = w.GetFocus();
    if (!focus) return 0;
    Hwnd h = w.GetWindow(focus, IsMdiClient(focus) ? GW_CHILD : GW_HWNDFIRST);
    for (; h; h = w.GetWindow(h, GW_HWNDNEXT)) {
        std::string title = w.GetWindowText(h, kChildTextBuffer);
        if (title.size() > n) title.resize(n);
        if (title == text) return h;
    }
    return 0;
}

unsigned MdiMessageOf(int code) {
    switch (code) {
    case CMD_MDICASCADE:
        return WM_MDICASCADE;
    case CMD_MDITILE:
        return WM_MDITILE;
    case CMD_MDIALIGN:
        return WM_MDIICONARRANGE;
    case CMD_MDIMAXIMIZE:
        return WM_MDIMAXIMIZE;
    default: // CMD_MDIRESTORE
        return WM_MDIRESTORE;
    }
}

} // namespace

StatusCode MdiCommand(ParsedLine& line) {
    WindowApi& w = *Os().windows;
    Hwnd client = MdiClientOf(w.GetActiveWindow());
    if (!client) return ERR_NOT_MDI;
    // The whole handle: only a 16-bit system packs more into the answer.
    auto document = static_cast<std::uintptr_t>(w.SendMessage(client, WM_MDIGETACTIVE, 0, 0));
    unsigned message = MdiMessageOf(line.code);
    bool onDocument = message == WM_MDIMAXIMIZE || message == WM_MDIRESTORE;
    w.PostMessage(client, message, onDocument ? document : 0, 0);
    w.PeekMessage(Os().editor->MainWindow(), PeekKind::Remove);
    return STATUS_OK;
}

StatusCode FocusOnCommand(ParsedLine& line) {
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    std::string text;
    if (StatusCode status = ReadTitleParameter(line, 0, text); status != STATUS_OK) return status;
    if (text.size() > kSearchTextMax) text.resize(kSearchTextMax);
    Hwnd child = LookupChildByTitle(text);
    if (!child) return ERR_NO_WINDOW_TITLE;
    WindowApi& w = *Os().windows;
    w.SetFocus(child);
    if (Hwnd client = MdiClientOf(w.GetActiveWindow()))
        w.SendMessage(client, WM_MDIACTIVATE, child, 0);
    return STATUS_OK;
}

} // namespace tavrin
