/*
 * Holds the script as lines without their line ends and hands them out by index. SetText splits a
 * text, Text joins it again, and LoadEditorText also sets a window's caption and the focus. Each
 * SetText draws a new generation, by which a reader can tell that its line numbers belong to an
 * older text.
 */
#include "platform/sim/sim_editor.h"

#include <cstring>

namespace tavrin::sim {

SimEditor::SimEditor(SimDesktop& desktop)
    : desktop_(desktop),
      main_(desktop.AddWindow("Tavrin - (untitled)", "MarvaneWClass", {0, 0, 639, 479})) {
    desktop_.SetMainWindow(main_);
    desktop_.SetActive(main_);
}

void SimEditor::SetText(std::string_view text) {
    std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    lines_.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        std::size_t end = i;
        // The test of end against start keeps a line feed at the very beginning from reading
        // before the text.
        if (end > start && text[end - 1] == '\r') --end;
        lines_.emplace_back(text.substr(start, end - start));
        start = i + 1;
    }
    // Added even when empty, so an empty text has one line and "a\r\n" has two.
    lines_.emplace_back(text.substr(start));
    // Drawn from one counter for all editors, so that no two texts share a generation.
    static unsigned counter = 0;
    generation_ = ++counter;
}

std::string SimEditor::Text() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) out += "\r\n";
        out += lines_[i];
    }
    return out;
}

// Copies at most max bytes and writes no NUL, so the returned count is the only sign of the
// length. 0 means an empty line as well as a bad index.
int SimEditor::GetLine(int line, char* buffer, int max) {
    if (line < 0 || line >= static_cast<int>(lines_.size()) || max <= 0) return 0;
    const std::string& l = lines_[static_cast<std::size_t>(line)];
    int n = static_cast<int>(l.size()) < max ? static_cast<int>(l.size()) : max;
    std::memcpy(buffer, l.data(), static_cast<std::size_t>(n));
    return n;
}

void SimEditor::LoadEditorText(Hwnd window, std::string_view text, const std::string& caption) {
    SetText(text);
    desktop_.SetWindowText(window, caption);
    desktop_.SetFocusWindow(main_);
    modified_ = false;
}

} // namespace tavrin::sim
