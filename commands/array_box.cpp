// ARRAYBOX: a range of the string array shown in a sorted list box of several selections; the
// items selected are copied into another range of the array, and LINES counts them.
#include <string>
#include <vector>

#include "commands/handlers.h"
#include "interp/run_state.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

constexpr std::int16_t kElement = VAR_STRING | VAR_ELEMENT;

} // namespace

StatusCode ArrayBoxCommand(ParsedLine& line) {
    if (line.count < 4) return ERR_INVALID_PARAMETER;
    std::string texts[2]; // prompt, caption
    int strings = 0;
    // First and last element listed, first and last element stored into.
    std::int16_t index[4] = {0, 0, 0, 0};
    int integers = 0;
    for (int i = 0; i < line.count; ++i) {
        if (line.kind[i] == PARAM_STRING) {
            if (strings == 2) return ERR_INVALID_PARAMETER;
            texts[strings++] = ParameterText(line, i);
        } else if (line.kind[i] == PARAM_INTEGER) {
            if (integers == 4) return ERR_INVALID_PARAMETER;
            index[integers++] = ElementIndex(line.value[i]);
        } else {
            return ERR_INVALID_PARAMETER;
        }
    }
    if (index[3] == 0) index[3] = ARRAY_ELEMENTS - 1;

    // Whatever happens now, LINES never tells an earlier command's count as this one's.
    g_lineCounter = 0;
    DialogApi* dialogs = Os().dialogs;
    if (!dialogs) return ERR_COMMAND_UNAVAILABLE;
    std::vector<std::string> items;
    for (int i = index[0]; i <= index[1]; ++i) {
        char text[ATOM_MAX_TEXT + 1];
        int length = ReadString(kElement, static_cast<std::int16_t>(i), text);
        if (length > 0) items.emplace_back(text, static_cast<std::size_t>(length));
    }
    Hwnd owner = Os().windows ? Os().windows->GetActiveWindow() : 0;
    DialogApi::ArrayBoxAnswer answer;
    if (!dialogs->ArrayBox(owner, texts[0], texts[1], items, answer)) return ERR_COMMAND_FAILED;
    if (!answer.ok) return STATUS_OK;

    // LINES counts the items selected, even those that find no element to go to.
    g_lineCounter = static_cast<std::uint16_t>(answer.selectedCount);
    int target = index[2];
    for (std::string& text : answer.selected) {
        if (text.size() > STORED_TEXT_MAX) text.resize(STORED_TEXT_MAX);
        // A text the string table cannot take is passed over, as the list box's answer is
        // already given.
        StoreStringVariable(kElement, static_cast<std::int16_t>(target), text);
        if (++target > index[3]) break;
    }
    return STATUS_OK;
}

} // namespace tavrin
