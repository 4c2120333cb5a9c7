#include "commands/run_reset.h"

namespace tavrin {

void ResetCommandRunState() {}

} // namespace tavrin
