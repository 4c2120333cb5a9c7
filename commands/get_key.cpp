// GETKEY and GETCHAR: the next key the user presses.
#include "commands/handlers.h"

namespace tavrin {

StatusCode GetKeyCommand(ParsedLine&) {
    return ERR_COMMAND_UNAVAILABLE;
}

} // namespace tavrin
