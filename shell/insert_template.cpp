// The Insert menu's action: the item's template replaces the selection, or goes in at the
// caret, and the edit control's EN_CHANGE marks the script changed.
#include "shell/insert_table.h"
#include "shell/shell.h"

namespace tavrin::shell {

void InsertTemplate(int id) {
    char buffer[256];
    std::string_view text = InsertText(id);
    std::size_t n = text.copy(buffer, sizeof buffer - 1);
    buffer[n] = '\0';
    SendMessageA(EditorWindow, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(buffer));
}

} // namespace tavrin::shell
