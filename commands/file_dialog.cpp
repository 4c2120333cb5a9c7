// COMMFILEBOX: the common Open or Save As dialog, with the script's own title and filter.
#include <string>
#include <string_view>

#include "commands/handlers.h"
#include "interp/ansi.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// A variable named to receive a result, as the kind and index that StoreStringVariable takes.
// VAR_NONE means its word was not given, so nothing is stored.
struct Target {
    std::int16_t kind = VAR_NONE;
    std::int16_t index = 0;
    bool named() const { return kind != VAR_NONE; }
};

} // namespace

// The whole line is read before the dialog opens, so a bad parameter returns with no dialog shown
// and no variable changed. Words and strings may mix in any order; of OPEN and SAVE the last one
// wins.
StatusCode FileDialogCommand(ParsedLine& line) {
    unsigned options = FILEDLG_CALLER_TITLE | FILEDLG_CALLER_FILTER;
    std::string title;
    std::string filter;
    int strings = 0;
    Target nameVar;
    Target pathVar;
    for (int i = 0; i < line.count; ++i) {
        if (line.kind[i] == PARAM_WORD) {
            std::string_view word = ParameterText(line, i);
            if (word.empty()) return ERR_STRING_STORAGE;
            if (EqualIgnoreCase(word, "OPEN")) {
                options &= ~FILEDLG_SAVE;
            } else if (EqualIgnoreCase(word, "SAVE")) {
                options |= FILEDLG_SAVE;
            } else if (EqualIgnoreCase(word, "READONLY")) {
                options |= FILEDLG_SHOW_READONLY;
            } else {
                // Any other word takes the string variable after it with it.
                if (i + 1 >= line.count || !IsStringVariable(line.varKind[i + 1]))
                    return ERR_INVALID_PARAMETER;
                // Stepping onto the variable keeps the loop from meeting it again as a string
                // parameter and taking its value for the title or filter.
                ++i;
                Target variable{line.varKind[i], line.varIndex[i]};
                if (EqualIgnoreCase(word, "FILENAME"))
                    nameVar = variable;
                else if (EqualIgnoreCase(word, "PATHNAME"))
                    pathVar = variable;
                else
                    return ERR_INVALID_PARAMETER;
            }
        } else if (line.kind[i] == PARAM_STRING) {
            if (strings == 2) return ERR_INVALID_PARAMETER;
            (strings == 0 ? title : filter) = ParameterText(line, i);
            ++strings;
        } else {
            return ERR_INVALID_PARAMETER;
        }
    }

    // These two carry data both ways: title and filter go in, the chosen name and path come back
    // in their place.
    std::string name = title;
    std::string path = filter;
    // A platform without dialogs answers as a user who cancels.
    DialogApi* dialogs = Os().dialogs;
    int result = dialogs ? dialogs->ShowFileDialog(options, name, path) : FILEDLG_CANCELLED;
    if (result != FILEDLG_CHOSEN) {
        // Cancelling is no error to the script; it shows only as empty variables.
        if (pathVar.named()) StoreStringVariable(pathVar.kind, pathVar.index, "");
        if (nameVar.named()) StoreStringVariable(nameVar.kind, nameVar.index, "");
        return STATUS_OK;
    }
    // The path goes first, so if both words name one variable, the file name is what stays in it.
    if (pathVar.named() && StoreStringVariable(pathVar.kind, pathVar.index, path) != STATUS_OK)
        return ERR_OUT_OF_MEMORY;
    if (nameVar.named() && StoreStringVariable(nameVar.kind, nameVar.index, name) != STATUS_OK)
        return ERR_OUT_OF_MEMORY;
    return STATUS_OK;
}

} // namespace tavrin
