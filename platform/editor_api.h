// The editor: the one store of the script text, and the program's main window.
#pragma once
#include <string>
#include <string_view>

#include "platform/types.h"

namespace tavrin {

class EditorApi {
  public:
    virtual ~EditorApi() = default;

    virtual Hwnd MainWindow() = 0;

    // EM_GETLINECOUNT: an empty editor has one line.
    virtual int GetLineCount() = 0;
    // EM_GETLINE with EM_LINEINDEX/EM_LINELENGTH: copies at most max characters of the line
    // into buffer (no NUL added) and returns how many. A missing line gives 0.
    virtual int GetLine(int line, char* buffer, int max) = 0;
    // Increases whenever the text changes, so that readers may cache what they derive from it.
    virtual unsigned TextGeneration() = 0;

    // Makes text the editor's whole text (it ends at its first NUL), sets the caption of
    // window, focuses the editor and marks the script unchanged.
    virtual void LoadEditorText(Hwnd window, std::string_view text, const std::string& caption) = 0;
};

} // namespace tavrin
