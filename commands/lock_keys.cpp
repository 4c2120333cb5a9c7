// KEYON, KEYOFF and TOGGLE: the lock keys.
#include <cstdint>
#include <string>

#include "commands/handlers.h"
#include "interp/ansi.h"
#include "interp/atoms.h"
#include "interp/command_table.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// The text of the one parameter, or the status that ends the command.
StatusCode ReadLockWord(const ParsedLine& line, std::string& word) {
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    if (line.kind[0] == PARAM_STRING) {
        word.assign(ParameterText(line, 0));
        return word.empty() ? ERR_EMPTY_STRING : STATUS_OK;
    }
    if (line.kind[0] != PARAM_WORD) return ERR_INVALID_PARAMETER;
    if (line.noAtoms)
        word.assign(ParameterText(line, 0));
    else
        word = Atoms().Name(static_cast<Atom>(line.value[0] & 0xFFFF));
    // A bare word always has a text: none means the string table lost it.
    return word.empty() ? STATUS_FATAL : STATUS_OK;
}

} // namespace

StatusCode LockKeyCommand(ParsedLine& line) {
    std::string word;
    if (StatusCode status = ReadLockWord(line, word); status != STATUS_OK) return status;
    int vk = 0;
    switch (AnsiUpperChar(static_cast<unsigned char>(word[0]))) {
    case 'N':
        vk = VK_NUMLOCK;
        break;
    case 'C':
        vk = VK_CAPITAL;
        break;
    case 'S':
        vk = VK_SCROLL;
        break;
    default:
        return ERR_INVALID_KEY_OPTION;
    }

    InputApi& in = *Os().input;
    const bool previous = in.EnableHardwareInput(false);
    std::uint8_t state[256];
    in.GetKeyboardState(state);
    // The whole byte is written, so a lock key held down reads as released afterwards.
    if (line.code == CMD_KEYON)
        state[vk] = 1;
    else if (line.code == CMD_KEYOFF)
        state[vk] = 0;
    else
        state[vk] = (state[vk] & 1) ? 0 : 1;
    in.SetKeyboardState(state);
    in.EnableHardwareInput(previous);
    return STATUS_OK;
}

} // namespace tavrin
