/*
 * Answers the file, input and list dialogs without showing anything. Each call builds a request,
 * passes it to the handler the host has set, checks the reply as the dialog would, and gives
 * request and reply to a report function before the answer is stored for the caller. File names
 * are judged by Take against the simulated files and list positions by Refusal; what either
 * rejects ends as a cancel. InputBox and ArrayBox share the one-shot flag failNext_, which the
 * file dialog ignores.
 */
#include "platform/sim/sim_dialogs.h"

#include <algorithm>

#include "interp/ansi.h"
#include "platform/dos_names.h"
#include "platform/file_dialog_rules.h"
#include "platform/sim/sim_files.h"

namespace tavrin::sim {

namespace {

// WM_GETTEXT with a buffer of 255.
constexpr std::size_t kInputTextMax = 254;

// chosen stays false and path and name stay empty, so a caller needs to test only chosen.
FileDialogOutcome Refused(std::string why) {
    FileDialogOutcome outcome;
    outcome.refusal = std::move(why);
    return outcome;
}

} // namespace

FileDialogOutcome SimDialogs::Take(bool save, const std::string& file) {
    std::string full = files_.GetFullPathName(file);
    // An empty result stands for whichever error Resolve met, so the refusal has to name several
    // causes.
    if (full.empty())
        return Refused("lies on no simulated drive or in no existing folder, or is no valid name");
    int attributes = files_.GetFileAttributes(full);
    if (attributes >= 0 && (attributes & ATTR_DIRECTORY)) return Refused("is a directory");
    std::string name = FileTitleOf(full);
    if (!save && attributes < 0) return Refused("names no existing file");
    if (save) {
        if (attributes >= 0 && (attributes & ATTR_READONLY)) return Refused("is read-only");
        if (attributes < 0) {
            // Works only while name is the exact tail of full: C:\DOCS\NEW.TXT less NEW.TXT leaves
            // C:\DOCS\, whose trailing backslash Resolve skips.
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
    // Options that cannot be prepared end the call here, before the handler or the report hears of
    // it.
    if (PrepareFileDialog(options, name, path, setup) != FILEDLG_CHOSEN) return FILEDLG_BAD_OPTIONS;
    FileDialogRequest request;
    request.save = setup.save;
    request.title = setup.title;
    // path carries two things: the filter on the way in when FILEDLG_CALLER_FILTER is set, and the
    // chosen file on the way out. The filter must be taken before path is overwritten below.
    request.filter = (options & FILEDLG_CALLER_FILTER) ? path : std::string(kEditorFilter);
    request.readOnlyShown = !setup.hideReadOnly;

    FileDialogAnswer answer;
    // An answer starts out cancelled, which is what remains when no handler is set.
    if (handler_) answer = handler_(request);
    FileDialogOutcome outcome;
    if (!answer.cancelled) outcome = Take(setup.save, answer.file);
    // Reported before the cancel test, because the caller sees a refused name only as
    // FILEDLG_CANCELLED; the reason reaches the report alone.
    if (report_) report_(request, answer, outcome);
    if (!outcome.chosen) return FILEDLG_CANCELLED;
    // One less than FILEDLG_BUFFER leaves a byte for a terminating NUL.
    path = outcome.path.substr(0, FILEDLG_BUFFER - 1);
    name = outcome.name.substr(0, FILEDLG_BUFFER - 1);
    return FILEDLG_CHOSEN;
}

bool ListBoxSortsBefore(const std::string& a, const std::string& b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned char, so that characters above 0x7F sort after ASCII even where
        // char is signed.
        unsigned char x = AnsiLowerChar(static_cast<unsigned char>(a[i]));
        unsigned char y = AnsiLowerChar(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    // Equal texts give false both ways round, as the sort needs of its ordering.
    return a.size() < b.size();
}

std::vector<std::string> SimDialogs::SortedItems(const std::vector<std::string>& items) {
    std::vector<std::string> sorted = items;
    // Each item goes in after the ones equal to it, as LB_ADDSTRING puts it.
    std::stable_sort(sorted.begin(), sorted.end(), ListBoxSortsBefore);
    return sorted;
}

std::string SimDialogs::Refusal(const ListBoxRequest& request, const std::vector<int>& positions) {
    // The sign is tested before the cast, which would turn -1 into a huge index. Only the first
    // bad position is named: 3 in a list of three gives "(0 to 2)".
    for (int p : positions)
        if (p < 0 || static_cast<std::size_t>(p) >= request.items.size())
            return "position " + std::to_string(p) + " is not in the list (" +
                   (request.items.empty() ? std::string("it is empty")
                                          : "0 to " + std::to_string(request.items.size() - 1)) +
                   ")";
    return {};
}

bool SimDialogs::InputBox(Hwnd owner, const std::string& prompt, const std::string& defaultText,
                          const std::string& caption, std::string& answer) {
    // Cleared at once, so one box fails and the next works again; answer is left untouched.
    if (failNext_) {
        failNext_ = false;
        return false;
    }
    InputBoxRequest request{owner, prompt, defaultText, caption};
    InputBoxReply reply{false, defaultText};
    if (inputHandler_) reply = inputHandler_(request);
    // OK reads the field, which holds no NUL, with room for 254 characters; Cancel empties the
    // answer.
    if (reply.cancelled) reply.text.clear();
    // Without a NUL, find gives npos and the first substr keeps the whole text.
    reply.text = reply.text.substr(0, reply.text.find('\0')).substr(0, kInputTextMax);
    if (inputReport_) inputReport_(request, reply);
    answer = reply.text;
    return true;
}

bool SimDialogs::ArrayBox(Hwnd owner, const std::string& prompt, const std::string& caption,
                          const std::vector<std::string>& items, ArrayBoxAnswer& answer) {
    if (failNext_) {
        failNext_ = false;
        return false;
    }
    // The handler sees the sorted items, so its positions count in that order and not in the
    // caller's.
    ListBoxRequest request{owner, prompt, caption, SortedItems(items)};
    ListBoxReply reply;
    if (listHandler_) reply = listHandler_(request);
    std::string refusal = reply.cancelled ? std::string() : Refusal(request, reply.positions);
    if (!refusal.empty()) reply.cancelled = true;
    std::vector<int> positions;
    if (!reply.cancelled) {
        positions = reply.positions;
        // unique drops only neighbouring repeats, so the sort must come first: 2, 0, 2 becomes 0,
        // 2. It also puts the selected texts in list order.
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        reply.positions = positions;
    } else {
        reply.positions.clear();
    }
    if (listReport_) listReport_(request, reply, refusal);
    // Emptied first, so that a cancel leaves nothing from an earlier call in it.
    answer = {};
    answer.ok = !reply.cancelled;
    answer.selectedCount = static_cast<int>(positions.size());
    for (int p : positions)
        answer.selected.push_back(request.items[static_cast<std::size_t>(p)]);
    // True says only that the box was made; answer.ok tells OK from Cancel.
    return true;
}

} // namespace tavrin::sim
