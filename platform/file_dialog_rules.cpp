/*
 * Turns an option number and two caller strings into the settings of an open or save dialog, and
 * strips the directory from a path.
 */
#include "platform/file_dialog_rules.h"

#include "platform/dialog_api.h"

namespace tavrin {

// "A|*.A|" becomes A, NUL, *.A and three NULs; at most 254 characters of the text are kept.
std::string DialogFilter(std::string_view text) {
    // Room for the two closing NULs.
    std::string filter(text.substr(0, FILEDLG_BUFFER - 2));
    for (char& c : filter)
        if (c == '|') c = '\0';
    filter.append(2, '\0');
    return filter;
}

int PrepareFileDialog(unsigned options, std::string& name, const std::string& path,
                      FileDialogSetup& setup) {
    if (options > 15) return FILEDLG_BAD_OPTIONS;
    setup = {};
    setup.save = (options & FILEDLG_SAVE) != 0;
    setup.filter =
        DialogFilter((options & FILEDLG_CALLER_FILTER) ? std::string_view(path)
                                                       : std::string_view(kEditorFilter));
    // Here name brings the title in, so it is emptied once copied and the title does not stay
    // behind as a file name.
    if (options & FILEDLG_CALLER_TITLE) {
        setup.title = name.substr(0, FILEDLG_BUFFER - 1);
        name.clear();
    } else {
        setup.title = setup.save ? kSaveTitle : kOpenTitle;
        setup.defaultExtension = "TVR";
    }
    setup.hideReadOnly = (options & FILEDLG_SHOW_READONLY) == 0;
    if (setup.save) {
        setup.noReadOnlyReturn = true;
        setup.overwritePrompt = (options & FILEDLG_CALLER_FILTER) == 0;
    } else {
        setup.fileMustExist = true;
    }
    return FILEDLG_CHOSEN;
}

std::string FileTitleOf(std::string_view path) {
    // "C:A.TVR" gives "A.TVR"; a path that ends in a separator gives an empty name.
    std::size_t cut = path.find_last_of("\\/:");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

} // namespace tavrin
