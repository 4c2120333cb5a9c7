#include "platform/win32/win32_editor.h"

#include <cstring>
#include <vector>

#include "platform/win32/win32_handles.h"

namespace tavrin::win32 {

void Win32Editor::Attach(HWND main, HWND edit) {
    main_ = main;
    edit_ = edit;
}

void Win32Editor::LoadBlock(HWND window, HLOCAL block, const char* caption) {
    HLOCAL old = reinterpret_cast<HLOCAL>(SendMessageA(edit_, EM_GETHANDLE, 0, 0));
    if (!block) block = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, 1);
    SendMessageA(edit_, EM_SETHANDLE, reinterpret_cast<WPARAM>(block), 0);
    // Win16 freed the old block first; a Win32 edit control still writes its text back into
    // the old block while it takes the new one, so the old block goes only afterwards.
    if (old && old != block) LocalFree(old);
    ++generation_;
    InvalidateRect(edit_, nullptr, TRUE);
    UpdateWindow(edit_);
    SetWindowTextA(window, caption);
    SetFocus(edit_);
    modified_ = false;
}

void Win32Editor::NoteChange() {
    ++generation_;
    modified_ = true;
}

Hwnd Win32Editor::MainWindow() {
    return FromHwnd(main_);
}

int Win32Editor::GetLineCount() {
    return static_cast<int>(SendMessageA(edit_, EM_GETLINECOUNT, 0, 0));
}

int Win32Editor::GetLine(int line, char* buffer, int max) {
    if (line < 0 || line >= GetLineCount() || max <= 0) return 0;
    // EM_GETLINE reads the buffer's size from its first word, so the buffer has room for it.
    std::vector<char> copy(static_cast<std::size_t>(max < 2 ? 2 : max) + 1);
    WORD room = static_cast<WORD>(max > 0xFFFF ? 0xFFFF : max);
    std::memcpy(copy.data(), &room, sizeof room);
    LRESULT copied = SendMessageA(edit_, EM_GETLINE, static_cast<WPARAM>(line),
                                  reinterpret_cast<LPARAM>(copy.data()));
    LRESULT start = SendMessageA(edit_, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    LRESULT length = SendMessageA(edit_, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
    int n = static_cast<int>(length < copied ? length : copied);
    if (n > max) n = max;
    if (n < 0) n = 0;
    std::memcpy(buffer, copy.data(), static_cast<std::size_t>(n));
    return n;
}

void Win32Editor::LoadEditorText(Hwnd window, std::string_view text, const std::string& caption) {
    std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    HLOCAL block = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, text.size() + 1);
    if (block) {
        std::memcpy(LocalLock(block), text.data(), text.size());
        LocalUnlock(block);
    }
    LoadBlock(ToHwnd(window), block, caption.c_str());
}

} // namespace tavrin::win32
