#include "platform/win32/win32_editor.h"

#include <cstring>
#include <vector>

#include "platform/win32/win32_handles.h"

namespace tavrin::win32 {

namespace {

Win32Editor* g_editor = nullptr;
WNDPROC g_editProc = nullptr;

// A multi-line edit control reports no EN_CHANGE when its text is set whole (WM_SETTEXT, from
// another program say) or handed over (EM_SETHANDLE), nor for the soft breaks of EM_FMTLINES.
LRESULT CALLBACK EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = CallWindowProcA(g_editProc, window, message, wParam, lParam);
    if ((message == WM_SETTEXT || message == EM_SETHANDLE || message == EM_FMTLINES) && g_editor)
        g_editor->NoteTextSet();
    return result;
}

} // namespace

void Win32Editor::Attach(HWND main, HWND edit) {
    main_ = main;
    edit_ = edit;
    g_editor = this;
    g_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditorProc)));
}

void Win32Editor::LoadBlock(HWND window, HLOCAL block, const char* caption) {
    // The text is handed over with WM_SETTEXT and the block freed here. Swapping blocks with
    // EM_SETHANDLE left Wine's edit control drawing from the text it had laid out before, now
    // freed: the next repaint read freed memory and crashed in the font code.
    const char* text = block ? static_cast<const char*>(LocalLock(block)) : nullptr;
    SendMessageA(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
    if (block) {
        LocalUnlock(block);
        LocalFree(block);
    }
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

// Each message to an edit control whose text is a block of ours costs a conversion of the whole
// text under Wine, so reading a script line by line took time growing with the square of its
// length. The text is read once a generation and cut into lines as the control cuts them;
// where its line count or last line's start says otherwise, every read asks the control.
bool Win32Editor::Snapshot() {
    if (snapshotGeneration_ != generation_) {
        snapshotGeneration_ = generation_;
        snapshotMatches_ = ReadLines();
    }
    return snapshotMatches_;
}

bool Win32Editor::ReadLines() {
    LRESULT count = SendMessageA(edit_, EM_GETLINECOUNT, 0, 0);
    LRESULT length = SendMessageA(edit_, WM_GETTEXTLENGTH, 0, 0);
    text_.assign(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    LRESULT n = SendMessageA(edit_, WM_GETTEXT, static_cast<WPARAM>(text_.size()),
                             reinterpret_cast<LPARAM>(text_.data()));
    text_.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    bool lone = HasLoneLineFeed(text_);
    for (bool lfEnds : {true, false}) {
        lines_ = SplitEditLines(text_, lfEnds);
        if (static_cast<LRESULT>(lines_.size()) == count &&
            SendMessageA(edit_, EM_LINEINDEX, static_cast<WPARAM>(count - 1), 0) ==
                static_cast<LRESULT>(lines_.back().start))
            return true;
        if (!lone) break;
    }
    lines_.clear();
    text_.clear();
    return false;
}

int Win32Editor::GetLineCount() {
    if (Snapshot()) return static_cast<int>(lines_.size());
    return static_cast<int>(SendMessageA(edit_, EM_GETLINECOUNT, 0, 0));
}

int Win32Editor::GetLine(int line, char* buffer, int max) {
    if (line < 0 || line >= GetLineCount() || max <= 0) return 0;
    if (Snapshot()) {
        const EditLine& l = lines_[static_cast<std::size_t>(line)];
        std::size_t n =
            l.length < static_cast<std::size_t>(max) ? l.length : static_cast<std::size_t>(max);
        std::memcpy(buffer, text_.data() + l.start, n);
        return static_cast<int>(n);
    }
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
