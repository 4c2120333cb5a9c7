// Menus and commands on the simulated desktop: the walk through a window's menu tree and
// WM_COMMAND sent to its program, waiting out a modal dialog the command opens.
#include <string>

#include "platform/sim/sim_desktop.h"

namespace tavrin::sim {

bool SimDesktop::MenuItemId(Hwnd window, const int* positions, int count, std::uint32_t& id) {
    const SimWindow* w = Find(window);
    if (!w || !w->menu || !positions || count <= 0) return false;
    const SimMenu* menu = w->menu;
    auto item = [&](int position) -> const SimMenuItem* {
        if (position < 0 || static_cast<std::size_t>(position) >= menu->size()) return nullptr;
        return &(*menu)[static_cast<std::size_t>(position)];
    };
    for (int i = 0; i + 1 < count; ++i) {
        const SimMenuItem* step = item(positions[i]);
        if (!step || step->popup.empty()) return false;
        menu = &step->popup;
    }
    const SimMenuItem* last = item(positions[count - 1]);
    if (!last || !last->popup.empty())
        id = MENU_NO_ITEM;
    else
        id = last->separator ? 0 : last->id;
    return true;
}

bool SimDesktop::SendCommand(Hwnd window, unsigned id, const std::function<bool()>& broken) {
    Record("SendCommand " + std::to_string(window) + " " + std::to_string(id));
    const SimWindow* w = Find(window);
    std::string title = w ? w->title : std::string();
    auto trace = [&](const char* kind, const char* outcome) {
        if (!Tracing()) return;
        TraceEvent e = TraceOf(kind);
        if (w)
            e.Text("window", title);
        else
            e.Null("window");
        e.Number("id", id);
        if (outcome) e.Text("outcome", outcome);
        Trace(e);
    };
    trace("command", nullptr);
    if (!w) {
        trace("command-end", "no window");
        return false;
    }
    if (Within(window, main_)) {
        Record("Ignored command " + std::to_string(id) + " for the main window");
        trace("command-end", "handled");
        return true;
    }
    // A modal dialog disables the window it belongs to while its loop runs inside the command.
    Hwnd top = TopLevelOf(window);
    const SimWindow* t = Find(top);
    bool wasEnabled = t && t->enabled;
    PostedMessage m{window, WM_COMMAND, id & 0xFFFF, 0};
    CallProgram(w->program, [&](SimProgram& p) { p.OnSend(*this, m); });
    for (;;) {
        t = Find(top);
        if (!wasEnabled || !t || t->enabled) break;
        // Without a test, the run's guard still ends a dialog nobody closes.
        if (broken ? broken() : guardPressed_) {
            trace("command-end", "broken");
            return false;
        }
        WaitForMessages(COMMAND_POLL_MS);
    }
    trace("command-end", "handled");
    return true;
}

} // namespace tavrin::sim
