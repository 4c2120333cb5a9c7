// TYPE, SETEXEC, GETEXEC, REBOOT, SHUTDOWN and READ: the system service.
#include "commands/handlers.h"

namespace tavrin {

StatusCode TypeCommand(ParsedLine&) {
    return ERR_COMMAND_UNAVAILABLE;
}

StatusCode SetExecCommand(ParsedLine&) {
    return ERR_COMMAND_UNAVAILABLE;
}

StatusCode GetExecCommand(ParsedLine&) {
    return ERR_COMMAND_UNAVAILABLE;
}

StatusCode RebootCommand(ParsedLine&) {
    return ERR_COMMAND_UNAVAILABLE;
}

StatusCode ShutdownCommand(ParsedLine&) {
    return ERR_COMMAND_UNAVAILABLE;
}

StatusCode ReadCommand(ParsedLine&) {
    return ERR_COMMAND_UNAVAILABLE;
}

} // namespace tavrin
