// Runs the script that the editor holds.
#pragma once

namespace tavrin {

void RunScript();

// Reads line index into the run state's line buffer (at most 255 characters).
void ReadScriptLine(int index, char* buffer);

} // namespace tavrin
