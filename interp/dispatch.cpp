/*
 * Carries out one parsed line. The line's code picks its table entry; plain commands go straight
 * to their handler, while the rest go through CarryOutSpecial, which can also end the run or
 * refuse the word. Break is polled before and after, and the second poll replaces whatever the
 * handler returned.
 */
#include "interp/dispatch.h"

#include "commands/handlers.h"
#include "interp/command_table.h"
#include "interp/run_state.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// The words that no handler carries out alone.
StatusCode CarryOutSpecial(ParsedLine& line, const CommandEntry& entry) {
    if (line.code == CMD_END) {
        EndRun();
        return STATUS_OK;
    }
    if (line.code == CMD_PREVAPP) return PreviousApplication();
    if (line.code == CMD_NEXTAPP) return NextApplication();
    if (line.code == CMD_ALIGN) return ArrangeIcons();
    if (entry.kind == CommandKind::Reserved) return ERR_COMMAND_UNAVAILABLE;
    // Unavailable without the system service.
    if (entry.kind == CommandKind::SystemService && !Os().service) return ERR_COMMAND_UNAVAILABLE;
    if (!entry.handler) return ERR_COMMAND_UNAVAILABLE;
    StatusCode result = entry.handler(line);
    // The run ends even when STOP's handler failed, and its status is still returned.
    if (line.code == CMD_STOP) EndRun();
    return result;
}

} // namespace

StatusCode Dispatch(ParsedLine& line) {
    if (BreakPressed()) return STATUS_BREAK;
    StatusCode result = ERR_COMMAND_UNAVAILABLE;
    // Codes outside the range, such as the -1 of an unmatched word, never reach CommandAt.
    if (line.code >= 1 && line.code <= SEARCHED_COMMAND_WORDS) {
        const CommandEntry& entry = CommandAt(line.code);
        if (entry.kind == CommandKind::Command && entry.handler && line.code != CMD_STOP)
            result = entry.handler(line);
        else
            result = CarryOutSpecial(line, entry);
    }
    if (BreakPressed()) return STATUS_BREAK;
    return result;
}

} // namespace tavrin
