// MOUSE: moves and clicks.
#include "commands/handlers.h"

namespace tavrin {

StatusCode MouseCommand(ParsedLine&) {
    return ERR_COMMAND_UNAVAILABLE;
}

} // namespace tavrin
