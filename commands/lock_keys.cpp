// KEYON, KEYOFF and TOGGLE: the lock keys.
#include "commands/handlers.h"

namespace tavrin {

StatusCode LockKeyCommand(ParsedLine&) {
    return ERR_COMMAND_UNAVAILABLE;
}

} // namespace tavrin
