// The system's dialogs that scripts and the editor share.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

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

    // The input box (USERINPUTBOX): answer receives the text typed on OK (at most 254
    // characters) or "" on Cancel. False when the dialog could not be made; answer is then
    // untouched. The owner is used only when it is a window of ours.
    virtual bool InputBox(Hwnd /*owner*/, const std::string& /*prompt*/,
                          const std::string& /*defaultText*/, const std::string& /*caption*/,
                          std::string& /*answer*/) {
        return false;
    }

    // The list box (USERARRAYBOXBOX): items are shown sorted as the system's sorted list box
    // sorts them, several may be selected. False when the dialog could not be made.
    struct ArrayBoxAnswer {
        bool ok = false;                   // OK pressed (else Cancel)
        int selectedCount = 0;             // LB_GETSELCOUNT
        std::vector<std::string> selected; // the selected items' texts, in list order
    };
    virtual bool ArrayBox(Hwnd /*owner*/, const std::string& /*prompt*/,
                          const std::string& /*caption*/, const std::vector<std::string>& /*items*/,
                          ArrayBoxAnswer& /*answer*/) {
        return false;
    }
};

} // namespace tavrin
