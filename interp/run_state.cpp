/*
 * Defines the interpreter's shared state, with the helpers that end a run, detect the break key
 * and release a record's atoms.
 */
#include "interp/run_state.h"

#include "interp/atoms.h"
#include "platform/platform.h"

namespace tavrin {

InterpreterState g_run;
ParsedLine g_line;
char g_scratch[MAX_LINE + 1];
std::uint16_t g_fileCounter = 0;
std::uint16_t g_lineCounter = 0;
std::string g_commandLine;
std::string g_scriptTitle = "(untitled)";
std::string g_scriptPath;

// With 10 lines this stores 11, failing the loop's currentLine < lineCount test.
void EndRun() {
    g_run.currentLine = g_run.lineCount + 1;
}

bool BreakKeyChanged() {
    return Os().windows->GetKeyState(VK_CANCEL) != g_run.breakState;
}

// The atom is the low 16 bits of value.
void ReleaseAtomsOf(ParsedLine& line) {
    for (int i = 0; i < line.count && i < MAX_PARAMETERS; ++i)
        if (line.kind[i] == PARAM_STRING || line.kind[i] == PARAM_WORD)
            Atoms().DeleteAtom(static_cast<Atom>(line.value[i] & 0xFFFF));
}

} // namespace tavrin
