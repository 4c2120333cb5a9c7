// CHOOSEMENU: an item of the active window's menu bar, chosen by its positions.
#include <cstdint>

#include "commands/handlers.h"
#include "interp/run_state.h"
#include "platform/platform.h"

namespace tavrin {

StatusCode ChooseMenuCommand(ParsedLine& line) {
    if (line.count < 2) return ERR_MISSING_PARAMETER;
    int positions[MAX_PARAMETERS];
    for (int i = 0; i < line.count; ++i) {
        if (line.kind[i] != PARAM_INTEGER) return ERR_INVALID_PARAMETER;
        positions[i] = line.value[i];
    }
    WindowApi& w = *Os().windows;
    // Read once: the foreground can change meanwhile, and one program's command identifier
    // means something else to another.
    Hwnd window = w.GetActiveWindow();
    std::uint32_t id = 0;
    if (!window || !w.MenuItemId(window, positions, line.count, id)) return ERR_NO_SUCH_MENU;
    if (id == 0 || id == MENU_NO_ITEM) return ERR_NO_SUCH_MENU;
    // A modal dialog the command opens holds the send until it closes; Ctrl+Break leaves it
    // with the program and stops the script.
    if (!w.SendCommand(window, id, [] { return BreakPressed(); }) && BreakPressed())
        return STATUS_BREAK;
    w.PeekMessage(Os().editor->MainWindow(), PeekKind::Keys);
    return STATUS_OK;
}

} // namespace tavrin
