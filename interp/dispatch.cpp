#include "interp/dispatch.h"

#include "interp/command_table.h"
#include "interp/run_state.h"
#include "platform/platform.h"

namespace tavrin {

void* g_systemServiceEntry = nullptr;

namespace {

bool BreakPressed() {
    return Os().windows->GetKeyState(VK_CANCEL) != g_run.breakState;
}

} // namespace

StatusCode Dispatch(ParsedLine& line) {
    if (BreakPressed()) return STATUS_BREAK;
    StatusCode result = ERR_COMMAND_UNAVAILABLE;
    if (line.code >= 1 && line.code <= SEARCHED_COMMAND_WORDS) {
        const CommandEntry& entry = CommandAt(line.code);
        if (line.code == CMD_END) {
            EndRun();
            result = STATUS_OK;
        } else if (entry.kind == CommandKind::Reserved) {
            // Reserved words do nothing.
        } else if (entry.kind == CommandKind::SystemService && !g_systemServiceEntry) {
            // Unavailable without the system service.
        } else if (entry.handler) {
            result = entry.handler(line);
            if (line.code == CMD_STOP) EndRun();
        }
    }
    if (BreakPressed()) return STATUS_BREAK;
    return result;
}

} // namespace tavrin
