#include "platform/sim/sim_dialogs.h"

namespace tavrin::sim {

int SimDialogs::ShowFileDialog(unsigned options, std::string& name, std::string& /*path*/) {
    (void)files_;
    if (options > 15) return FILEDLG_BAD_OPTIONS;
    if (options & FILEDLG_CALLER_TITLE) name.clear();
    return FILEDLG_CANCELLED;
}

} // namespace tavrin::sim
