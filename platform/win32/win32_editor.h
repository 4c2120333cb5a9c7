// The editor over a Win32 multi-line edit control whose text is a block of the program's local
// heap, and the program's main window.
#pragma once
#include "platform/win32/win32.h"

#include <string>
#include <vector>

#include "platform/editor_api.h"
#include "platform/win32/win32_edit_lines.h"

namespace tavrin::win32 {

class Win32Editor : public EditorApi {
  public:
    // The main window and its edit control, once they exist. The control is subclassed, to
    // see the changes of its text that it does not report.
    void Attach(HWND main, HWND edit);
    HWND Edit() const { return edit_; }

    // Makes block (a moveable local block holding a NUL-terminated text) the editor's text, or
    // empties the editor when block is null; sets the caption of window, focuses the editor
    // and marks the script unchanged. The block is freed.
    void LoadBlock(HWND window, HLOCAL block, const char* caption);

    // The editor reported a change of its text (EN_CHANGE).
    void NoteChange();
    // The text was set whole, which a multi-line edit control does not report.
    void NoteTextSet() { ++generation_; }
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    Hwnd MainWindow() override;
    int GetLineCount() override;
    int GetLine(int line, char* buffer, int max) override;
    unsigned TextGeneration() override { return generation_; }
    void LoadEditorText(Hwnd window, std::string_view text, const std::string& caption) override;

  private:
    // Whether lines_ holds the control's lines as of this generation.
    bool Snapshot();
    bool ReadLines();

    HWND main_ = nullptr;
    HWND edit_ = nullptr;
    unsigned generation_ = 1;
    bool modified_ = false;
    unsigned snapshotGeneration_ = 0;
    bool snapshotMatches_ = false;
    std::string text_;
    std::vector<EditLine> lines_;
};

} // namespace tavrin::win32
