// DDEEXEC, DDEPOKE and DDEPEEK: one DDE conversation each, as a client of another program.
#include <cstdint>
#include <string>

#include "commands/file_parameters.h"
#include "commands/handlers.h"
#include "interp/command_table.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// The longest a transaction may take before it is given up.
constexpr unsigned kTimeoutMs = 60000;

// A conversation that was made is success, whatever the server answered.
StatusCode StatusOf(const DdeOutcome& outcome) {
    return outcome.stage == DdeStage::Transacted ? STATUS_OK : ERR_DDE;
}

} // namespace

StatusCode DdeCommand(ParsedLine& line) {
    DdeApi* dde = Os().dde;
    if (!dde) return ERR_COMMAND_UNAVAILABLE;
    const int needed = line.code == CMD_DDEEXEC ? 3 : 4;
    if (line.count < needed) return ERR_MISSING_PARAMETER;
    for (int i = 0; i < 3; ++i)
        if (line.kind[i] != PARAM_STRING) return ERR_INVALID_PARAMETER;
    if (line.code == CMD_DDEPOKE && line.kind[3] != PARAM_STRING) return ERR_INVALID_PARAMETER;
    if (line.code == CMD_DDEPEEK && !IsStringVariable(line.varKind[3]))
        return ERR_INVALID_PARAMETER;

    // Service, topic and the item or command, each as a 255-byte buffer holds it.
    std::string texts[3];
    for (int i = 0; i < 3; ++i)
        if (StatusCode s = ReadTextParameter(line, i, NAME_TEXT, texts[i]); s != STATUS_OK)
            return s;

    if (line.code == CMD_DDEEXEC)
        return StatusOf(dde->Execute(texts[0], texts[1], texts[2], kTimeoutMs));
    if (line.code == CMD_DDEPOKE) {
        std::string data(ParameterText(line, 3).substr(0, NAME_TEXT));
        return StatusOf(dde->Poke(texts[0], texts[1], texts[2], data, kTimeoutMs));
    }
    DdeOutcome outcome = dde->Request(texts[0], texts[1], texts[2], kTimeoutMs);
    if (outcome.stage == DdeStage::NoInstance || outcome.stage == DdeStage::NoStringHandle)
        return ERR_DDE;
    // Without data (no conversation, a refusal, a time-out) the variable gets the empty text.
    std::string value = outcome.data.substr(0, outcome.data.find('\0'));
    if (value.size() > NAME_TEXT) value.resize(NAME_TEXT);
    StoreStringVariable(line.varKind[3], line.varIndex[3], value);
    return StatusOf(outcome);
}

} // namespace tavrin
