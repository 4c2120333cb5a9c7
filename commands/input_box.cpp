// INPUT: one line of text asked for in the input box, stored into a string variable.
#include <string>

#include "commands/handlers.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

StatusCode InputCommand(ParsedLine& line) {
    if (line.count < 2) return ERR_MISSING_PARAMETER;
    // A string variable is a string parameter too, so its reference decides.
    if (!IsStringVariable(line.varKind[0])) return ERR_INVALID_PARAMETER;
    // Prompt, default text and caption; parameters after them are not looked at.
    std::string texts[3];
    for (int i = 1; i < line.count && i <= 3; ++i) {
        if (line.kind[i] != PARAM_STRING) return ERR_INVALID_PARAMETER;
        texts[i - 1] = ParameterText(line, i);
    }
    DialogApi* dialogs = Os().dialogs;
    if (!dialogs) return ERR_COMMAND_UNAVAILABLE;
    Hwnd owner = Os().windows ? Os().windows->GetActiveWindow() : 0;
    std::string answer;
    // A box that could not be made has no answer to store, not even the empty one.
    if (!dialogs->InputBox(owner, texts[0], texts[1], texts[2], answer)) return ERR_COMMAND_FAILED;
    if (answer.size() > STORED_TEXT_MAX) answer.resize(STORED_TEXT_MAX);
    return StoreStringVariable(line.varKind[0], line.varIndex[0], answer);
}

} // namespace tavrin
