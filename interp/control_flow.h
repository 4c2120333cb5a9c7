// GOTO, IF, FOR, NEXT, BREAK and CALL, and the searches they share.
#pragma once
#include <string_view>

#include "interp/atoms.h"
#include "interp/parse_line.h"
#include "interp/run_state.h"

namespace tavrin {

// Index of the label line ":label" (exact, case counts), or -1.
int FindLabel(std::string_view label);
// Index of the first NEXT line at or after from, or the line count.
int FindNextCommand(int from);

// True for the commands whose handlers read every text from the record (ParameterText) and
// none from the string table: IF, GOTO, FOR, NEXT, BREAK and END.
bool ReadsTextsFromRecord(std::int16_t code);

// GOTO's note of where its label is holds while the plan lives with the script's copy, the
// string table has the same entries (they decide the label's spelling) and the script the same
// length; GOTO then reads nothing from its record but the count and the kind of parameter 0.
inline bool GotoNoteHolds(const LinePlan& plan) {
    const HandlerNote& note = plan.note;
    return plan.ofScript && note.known && note.atomsGeneration == Atoms().Generation() &&
           note.lineCount == g_run.lineCount;
}

// What IF makes of a record whatever the values: the failure it gives (0 for none), where its
// command part starts, whether it tests a text for being non-empty, and whether its second word
// is a comparison of the other kind of value (a text one after a number, or the reverse).
struct IfReading {
    StatusCode status = 0;
    int commandStart = 0;
    bool textTest = false;
    bool otherKindComparison = false;
};
IfReading ReadIf(const ParsedLine& line);

StatusCode GotoCommand(ParsedLine& line);
StatusCode IfCommand(ParsedLine& line);
StatusCode ForCommand(ParsedLine& line);
StatusCode NextCommand(ParsedLine& line);
StatusCode BreakCommand(ParsedLine& line);
StatusCode CallCommand(ParsedLine& line);

// ONERR, HANDLE, RETRY, CONTINUE, ERROFF.
StatusCode OnErrCommand(ParsedLine& line);
StatusCode HandleCommand(ParsedLine& line);
StatusCode RetryCommand(ParsedLine& line);
StatusCode ContinueCommand(ParsedLine& line);
StatusCode ErrOffCommand(ParsedLine& line);

} // namespace tavrin
