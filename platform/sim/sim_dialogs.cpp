#include "platform/sim/sim_dialogs.h"

#include "platform/dos_names.h"
#include "platform/file_dialog_rules.h"
#include "platform/sim/sim_files.h"

namespace tavrin::sim {

namespace {

FileDialogOutcome Refused(std::string why) {
    FileDialogOutcome outcome;
    outcome.refusal = std::move(why);
    return outcome;
}

} // namespace

FileDialogOutcome SimDialogs::Take(bool save, const std::string& file) {
    std::string full = files_.GetFullPathName(file);
    if (full.empty())
        return Refused("lies on no simulated drive or in no existing folder, or is no valid name");
    int attributes = files_.GetFileAttributes(full);
    if (attributes >= 0 && (attributes & ATTR_DIRECTORY)) return Refused("is a directory");
    std::string name = FileTitleOf(full);
    if (!save && attributes < 0) return Refused("names no existing file");
    if (save) {
        if (attributes >= 0 && (attributes & ATTR_READONLY)) return Refused("is read-only");
        if (attributes < 0) {
            std::string folder = full.substr(0, full.size() - name.size());
            int folderAttributes = files_.GetFileAttributes(folder);
            if (folderAttributes < 0 || !(folderAttributes & ATTR_DIRECTORY))
                return Refused("lies in no existing folder");
            if (!IsDosName(name)) return Refused("is no valid file name");
        }
    }
    FileDialogOutcome outcome;
    outcome.chosen = true;
    outcome.path = full;
    outcome.name = name;
    return outcome;
}

int SimDialogs::ShowFileDialog(unsigned options, std::string& name, std::string& path) {
    FileDialogSetup setup;
    if (PrepareFileDialog(options, name, path, setup) != FILEDLG_CHOSEN) return FILEDLG_BAD_OPTIONS;
    FileDialogRequest request;
    request.save = setup.save;
    request.title = setup.title;
    request.filter = (options & FILEDLG_CALLER_FILTER) ? path : std::string(kEditorFilter);
    request.readOnlyShown = !setup.hideReadOnly;

    FileDialogAnswer answer;
    if (handler_) answer = handler_(request);
    FileDialogOutcome outcome;
    if (!answer.cancelled) outcome = Take(setup.save, answer.file);
    if (report_) report_(request, answer, outcome);
    if (!outcome.chosen) return FILEDLG_CANCELLED;
    path = outcome.path.substr(0, FILEDLG_BUFFER - 1);
    name = outcome.name.substr(0, FILEDLG_BUFFER - 1);
    return FILEDLG_CHOSEN;
}

} // namespace tavrin::sim
