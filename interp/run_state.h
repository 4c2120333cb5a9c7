// The process-wide run state that the run loop owns and the commands steer.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "interp/parsed_line.h"

namespace tavrin {

struct ForEntry {
    std::int16_t varKind = 0;
    std::int16_t varIndex = 0;
    // Where the loop variable is kept (one of them; neither for an index out of range).
    std::int16_t* integer = nullptr;
    std::int32_t* longValue = nullptr;
    std::int16_t loopStart = 0;
    std::int32_t start = 0;
    std::int32_t limit = 0;
    std::int32_t step = 0;
};

inline constexpr int FOR_DEPTH = 10;

struct InterpreterState {
    int currentLine = 0; // wider than 16 bits so that line count + 1 never wraps
    int lineCount = 0;
    // 1-based number of the line being run: what boxes and ERRLINE name, even after the line
    // has moved the current line (END, STOP, a jump).
    int lineNumber = 0;
    StatusCode status = 0;
    std::int16_t breakState = 0;
    // The host's count of Ctrl+Break presses during a run, when it keeps one, and its value at
    // the start: a change is a press, as a change of GetKeyState(VK_CANCEL) is.
    const std::atomic<unsigned>* breakPresses = nullptr;
    unsigned breakPressesAtStart = 0;
    std::int16_t trapLine = 0;
    std::int16_t pendingTrap = 0;
    std::int16_t errLine = 0; // outlives runs
    std::int16_t errVal = 0;  // outlives runs
    // Where the text being parsed starts in the line: not 0 for the command part of an IF.
    int commandOffset = 0;

    ForEntry forStack[FOR_DEPTH];
    int forTop = -1;

    // Lines read by the last run, for benchmarks.
    std::uint64_t linesRun = 0;
    // How the last run ended, for hosts that report it.
    bool failureBoxShown = false;
    bool breakSeen = false;
};

extern InterpreterState g_run;
extern ParsedLine g_line;

// Counters read by FILES and LINES.
extern std::uint16_t g_fileCounter;
extern std::uint16_t g_lineCounter;

// The program's whole command line, read by PARAMETERS.
extern std::string g_commandLine;

// The script's name as shown in captions; "(untitled)" at start.
extern std::string g_scriptTitle;
extern std::string g_scriptPath;

// Ends the run after the current line.
void EndRun();

// GetKeyState(VK_CANCEL) differs from the break state.
bool BreakKeyChanged();
// Ctrl+Break has been pressed since the run started: once a line, so a plain load where the
// host counts the presses.
inline bool BreakPressed() {
    if (const std::atomic<unsigned>* presses = g_run.breakPresses)
        return presses->load(std::memory_order_relaxed) != g_run.breakPressesAtStart;
    return BreakKeyChanged();
}

} // namespace tavrin
