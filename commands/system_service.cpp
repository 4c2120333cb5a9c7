// SETEXEC, GETEXEC, REBOOT, SHUTDOWN and READ: the system service. TYPE: input_type.cpp.
#include <cstdint>
#include <string>
#include <string_view>

#include "commands/file_parameters.h"
#include "commands/handlers.h"
#include "interp/ansi.h"
#include "interp/run_state.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// The three bits that ExecFlagOf can give, together: 0x0001, 0x0002 and 0x0200.
constexpr std::uint16_t EXEC_FLAGS_KEPT = 0x0203;

// Accepts integer and long variables, both plain ones and array elements.
bool IsNumberVariable(std::int16_t kind) {
    return kind == VAR_INTEGER || kind == VAR_LONG || kind == (VAR_INTEGER | VAR_ELEMENT) ||
           kind == (VAR_LONG | VAR_ELEMENT);
}

// SETEXEC's flag words, compared on their first four characters.
std::uint16_t ExecFlagOf(std::string_view word) {
    word = word.substr(0, 4);
    if (EqualIgnoreCase(word, "EXCL")) return 0x0001;
    if (EqualIgnoreCase(word, "BACK")) return 0x0002;
    if (EqualIgnoreCase(word, "HIGH")) return 0x0200;
    return 0;
}

} // namespace

// Collects up to three values from numbers and flag words in any order, fills the gaps from the
// service's current settings and sets all three at once.
StatusCode SetExecCommand(ParsedLine& line) {
    SystemServiceApi* service = Os().service;
    if (!service) return ERR_COMMAND_UNAVAILABLE;
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    // first, second, flags: a number takes the first place still 0, so a 0 keeps its place open.
    std::uint16_t values[3] = {};
    for (int i = 0; i < line.count; ++i) {
        if (IsNumberParameter(line, i)) {
            std::uint16_t* open = nullptr;
            // For 5, 0, 7 the 0 lands in the second place, which still counts as open, so 7
            // replaces it. A number is an error once all three places are nonzero, which also
            // happens when a word has already filled the flags.
            for (std::uint16_t& v : values)
                if (v == 0) {
                    open = &v;
                    break;
                }
            if (!open) return ERR_INVALID_PARAMETER;
            *open = static_cast<std::uint16_t>(line.value[i]);
        } else if (line.kind[i] == PARAM_WORD) {
            std::string_view word = ParameterText(line, i);
            if (word.empty()) return STATUS_FATAL;
            std::uint16_t flag = ExecFlagOf(word);
            if (flag == 0) return ERR_INVALID_PARAMETER;
            // Words add up: EXCL and HIGH give 0x0201. They also add to flags given earlier as a
            // number.
            values[2] = static_cast<std::uint16_t>(values[2] | flag);
        } else {
            return ERR_INVALID_PARAMETER;
        }
    }
    // 0 means "leave as it is", so a script cannot set a value to 0 this way. The service is asked
    // only when something is open.
    if (values[0] == 0 || values[1] == 0 || values[2] == 0) {
        std::uint16_t current[3] = {};
        service->GetExec(current[2], current[0], current[1]);
        for (int i = 0; i < 3; ++i)
            if (values[i] == 0) values[i] = current[i];
    }
    // Other bits are dropped, whether they came from the script or from the current settings:
    // 0x0305 becomes 0x0201.
    service->SetExec(static_cast<std::uint16_t>(values[2] & EXEC_FLAGS_KEPT), values[0], values[1]);
    return STATUS_OK;
}

StatusCode GetExecCommand(ParsedLine& line) {
    SystemServiceApi* service = Os().service;
    if (!service) return ERR_COMMAND_UNAVAILABLE;
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    std::uint16_t flags = 0;
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    service->GetExec(flags, first, second);
    // The service hands over the flags first, but the script gets them last, in the order SETEXEC
    // takes its numbers.
    const std::uint16_t results[3] = {first, second, flags};
    // Fewer than three variables are enough, and extra parameters are ignored. Each is checked
    // just before its store, so an error at the second leaves the first already changed.
    for (int i = 0; i < line.count && i < 3; ++i) {
        if (!IsNumberVariable(line.varKind[i])) return ERR_INVALID_PARAMETER;
        // A long variable gets the value sign-extended.
        StoreNumberVariable(line.varKind[i], line.varIndex[i],
                            static_cast<std::int16_t>(results[i]));
    }
    return STATUS_OK;
}

StatusCode RebootCommand(ParsedLine&) {
    SystemServiceApi* service = Os().service;
    if (!service) return ERR_COMMAND_UNAVAILABLE;
    service->Reboot();
    return STATUS_OK;
}

StatusCode ShutdownCommand(ParsedLine& line) {
    bool ended = false;
    // The exit code counts only when a second parameter is present, though that one is not looked
    // at. A single number takes the same path as no parameter: the service if there is one, else
    // ExitWindows with code 0.
    if (line.count >= 2 && IsNumberParameter(line, 0)) {
        ended = Os().input->ExitWindows(0, static_cast<std::uint16_t>(line.value[0]));
    } else if (SystemServiceApi* service = Os().service) {
        // The service returning means the system did not go down.
        service->Shutdown();
    } else {
        ended = Os().input->ExitWindows(0, 0);
    }
    // ExitWindows returns at once while the session ends: the run ends quietly with it.
    if (!ended) return ERR_COMMAND_UNAVAILABLE;
    EndRun();
    return STATUS_OK;
}

// Shows the service's value, as a signed number, in a message box; the script itself receives
// nothing.
StatusCode ReadCommand(ParsedLine&) {
    SystemServiceApi* service = Os().service;
    if (!service) return ERR_COMMAND_UNAVAILABLE;
    std::int16_t value = service->Read();
    WindowApi& w = *Os().windows;
    w.MessageBox(w.GetActiveWindow(), "Result = " + std::to_string(value), "Tavrin", MB_OK);
    return STATUS_OK;
}

} // namespace tavrin
