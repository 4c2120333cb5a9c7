#include "platform/win32/win32_dialogs.h"

namespace tavrin::win32 {

int Win32Dialogs::ShowFileDialog(unsigned options, std::string& name, std::string& /*path*/) {
    if (options > 15) return FILEDLG_BAD_OPTIONS;
    if (options & FILEDLG_CALLER_TITLE) name.clear();
    return FILEDLG_CANCELLED;
}

} // namespace tavrin::win32
