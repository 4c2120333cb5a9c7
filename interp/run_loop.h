// Runs the script that the editor holds.
#pragma once

namespace tavrin {

void RunScript();

} // namespace tavrin
