// SENDKEYS and SEND: keys for the focus window.
#include "commands/handlers.h"

namespace tavrin {

StatusCode SendKeysCommand(ParsedLine&) {
    return ERR_COMMAND_UNAVAILABLE;
}

} // namespace tavrin
