#pragma once

namespace tavrin {

// Empties what the commands remember from one run to the next (such as the MATCH pattern).
void ResetCommandRunState();

} // namespace tavrin
