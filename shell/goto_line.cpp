// Goto: asks for a line number and puts the caret at the start of that line.
#include "interp/expressions.h"
#include "platform/win32/win32_input_box.h"
#include "shell/shell.h"

namespace tavrin::shell {

void GotoLine() {
    std::string answer;
    // Owned by the main window: with no window of ours active (a command posted from outside),
    // an unowned box would leave the editor open to more commands.
    win32::RunInputBox(ShellInstance, MainWindow, {"Goto which line number?", "1", ""}, answer);
    if (answer.empty()) return;
    LRESULT count = SendMessageA(EditorWindow, EM_GETLINECOUNT, 0, 0);
    IntResult line = EvalIntegerOperand(answer.c_str());
    // The whole 32-bit value is compared, so that 65537 is no line 1.
    if (!ScanOk(line.result) || line.value < 1 || line.value > count) {
        ShellMessage("Not a valid line number.", "Tavrin", MB_OK);
        SetFocus(EditorWindow);
        return;
    }
    LRESULT start =
        SendMessageA(EditorWindow, EM_LINEINDEX, static_cast<WPARAM>(line.value - 1), 0);
    SendMessageA(EditorWindow, EM_SETSEL, static_cast<WPARAM>(start), start);
    SendMessageA(EditorWindow, EM_SCROLLCARET, 0, 0);
}

} // namespace tavrin::shell
