/*
 * Turns status codes into the texts shown to the user, through two tables searched from the top.
 * One serves lines that fail to parse, the other commands whose handler failed, and a status that
 * can arise in both stages is listed in both. An unlisted status gets a general text in the first
 * case and null in the second. The texts are literals, so callers may keep the pointers and must
 * not free them.
 */
#include "interp/messages.h"

namespace tavrin {

namespace {

struct StatusText {
    StatusCode status;
    const char* text;
};

constexpr StatusText kParseFailures[] = {
    {ERR_UNKNOWN_COMMAND, "Unknown command"},
    {ERR_EXPECTED_EQUAL, "Expected to find an equal sign for the equation begun"},
    {ERR_INVALID_EQUATION, "Not a valid equation specified"},
    {ERR_PARAMETER, "Parameter error"},
    {ERR_DIVIDE_BY_ZERO, "Divide by zero error"},
    {ERR_REMAINDER_BY_ZERO, "Remainder by zero error"},
    {ERR_OVERFLOW, "Overflow error"},
    {ERR_OUT_OF_MEMORY, "Out of memory error"},
    {ERR_MISSING_BRACKET, "Missing ']' on array"},
};

// Being listed here decides more than the wording: a status without an entry counts as fatal.
// ERR_DIVIDE_BY_ZERO, for one, has a text only among the parse failures, so HandlerFailureText
// gives null for it.
constexpr StatusText kHandlerFailures[] = {
    {ERR_MISSING_PARAMETER, "Missing parameter(s)"},
    {ERR_INVALID_PARAMETER, "Invalid parameter(s)"},
    {ERR_EXPECTED_EQUAL, "Expected to find an equal sign for the equation begun"},
    {ERR_EMPTY_STRING,
     "An empty string was used for a parameter which requires a non-empty string"},
    {ERR_NO_SUCH_LABEL, "No such label error"},
    {ERR_COMMAND_FAILED, "Command failed"},
    {ERR_STRING_STORAGE, "Data string storage allocation error"},
    {ERR_NO_WINDOW_TITLE, "No window exists with the title specified"},
    {ERR_NO_SUCH_MENU, "No such menu exists as specified"},
    {ERR_COMMAND_UNAVAILABLE, "You cannot use the command specified"},
    {ERR_INVALID_EQUATION, "Not a valid equation specified"},
    {ERR_NO_WINDOW_HANDLE, "No window exists with the handle specified"},
    {ERR_DOS, "A DOS error has occurred"},
    {ERR_FILE_TOO_LARGE, "File called is too large"},
    {ERR_FOR_NESTING, "Maximum number of nested FORs (10) has been exceeded"},
    {ERR_NEXT_WITHOUT_FOR, "No FOR loop in progress for NEXT"},
    {ERR_BREAK_WITHOUT_NEXT, "Missing NEXT for BREAK"},
    {ERR_BREAK_WITHOUT_FOR, "No FOR loop in progress for BREAK"},
    {ERR_INVALID_KEY_OPTION, "Invalid key option specified"},
    {ERR_NO_BUFFER_MEMORY, "Not enough memory to allocate buffer"},
    {ERR_CREATE_WINDOW, "The CreateWindow command was unable to create a new window"},
    {ERR_NOT_BITMAP, "The file specified is not a valid bitmap file"},
    {ERR_DDE, "DDE is not operating properly"},
    {ERR_NETWORK, "A network error has occurred"},
    {ERR_NOT_MDI, "Not an MDI application error"},
};

} // namespace

const char* ParseFailureText(StatusCode status) {
    for (const StatusText& s : kParseFailures)
        if (s.status == status) return s.text;
    // Never null, so the result can be shown without a check.
    return "Undefined error";
}

const char* HandlerFailureText(StatusCode status) {
    for (const StatusText& s : kHandlerFailures)
        if (s.status == status) return s.text;
    // Callers must test for this before using the text.
    return nullptr;
}

} // namespace tavrin
