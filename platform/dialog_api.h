// The system's dialogs that scripts and the editor share.
#pragma once
#include <string>

namespace tavrin {

// Option bits of ShowFileDialog.
inline constexpr unsigned FILEDLG_SAVE = 1;
// The title comes from the caller; no default extension.
inline constexpr unsigned FILEDLG_CALLER_TITLE = 2;
inline constexpr unsigned FILEDLG_SHOW_READONLY = 4;
// The filter comes from the caller; a Save As dialog then gives no overwrite prompt.
inline constexpr unsigned FILEDLG_CALLER_FILTER = 8;

// ShowFileDialog's results.
inline constexpr int FILEDLG_CHOSEN = 0;
inline constexpr int FILEDLG_CANCELLED = 1;
inline constexpr int FILEDLG_BAD_OPTIONS = 32;

class DialogApi {
  public:
    virtual ~DialogApi() = default;

    // The common Open or Save As dialog. On entry name holds the caller's title with
    // FILEDLG_CALLER_TITLE and path the caller's filter ("Text (*.TXT)|*.TXT|") with
    // FILEDLG_CALLER_FILTER. When a file is chosen, path receives its full path and name its
    // name without directory. The current directories are as they were before the dialog.
    virtual int ShowFileDialog(unsigned options, std::string& name, std::string& path) = 0;
};

} // namespace tavrin
