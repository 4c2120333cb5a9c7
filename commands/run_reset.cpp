/*
 * Clears what commands keep between runs, by ending MATCH's walk.
 */
#include "commands/run_reset.h"

#include "commands/handlers.h"

namespace tavrin {

void ResetCommandRunState() {
    ResetMatch();
}

} // namespace tavrin
