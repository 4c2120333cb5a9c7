// The editor's text and the current script.
#include "shell/shell.h"

namespace tavrin::shell {

win32::Win32Platform& System() {
    static win32::Win32Platform platform;
    return platform;
}

bool ScriptModified() {
    return System().editor.Modified();
}

void LoadEditorText(HWND window, HLOCAL block, const std::string& caption) {
    System().editor.LoadBlock(window, block, caption.c_str());
}

} // namespace tavrin::shell
