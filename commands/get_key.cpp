// GETKEY and GETCHAR: the next key the user presses.
#include <cstdint>
#include <string>

#include "commands/handlers.h"
#include "interp/command_table.h"
#include "interp/run_state.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

constexpr std::uint32_t KEY_UP_BIT = 0x80000000u;
constexpr int KEY_NAME_BUFFER = 128;

// What the hook hands the waiting command. Only the first key is kept: a second one arriving
// before the wait loop looks again is swallowed without overwriting it.
struct KeyCapture {
    bool seen = false;
    std::uint32_t lParam = 0;
    std::string text;
};

// Ctrl+Break must reach the break watcher behind us, or the wait could never be broken off.
bool PassesAlways(int code, unsigned vk) {
    return code < 0 || vk == static_cast<unsigned>(VK_CANCEL);
}

int KeyHook(void* context, int code, std::uint32_t wParam, std::uint32_t lParam) {
    if (PassesAlways(code, wParam & 0xFF)) return 0;
    auto& capture = *static_cast<KeyCapture*>(context);
    if (!(lParam & KEY_UP_BIT) && !capture.seen) {
        capture.lParam = lParam;
        capture.seen = true;
    }
    return 1;
}

int CharHook(void* context, int code, std::uint32_t wParam, std::uint32_t lParam) {
    const unsigned vk = wParam & 0xFF;
    if (PassesAlways(code, vk)) return 0;
    if (vk == VK_MENU) return 1;
    // The shift and lock keys do their usual work, so that the next key reads them.
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == static_cast<unsigned>(VK_CAPITAL) ||
        vk == static_cast<unsigned>(VK_NUMLOCK))
        return 0;
    if (lParam & KEY_UP_BIT) return 1;
    auto& capture = *static_cast<KeyCapture*>(context);
    if (capture.seen) return 1;
    // Letters follow Shift only; Caps Lock and Ctrl do not count. 0x5B is the Windows key.
    if (vk >= 'A' && vk <= 'Z') {
        bool shifted = Os().windows->GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
        capture.text.assign(1, static_cast<char>(shifted ? vk : vk + 0x20));
        capture.seen = true;
        return 1;
    }
    InputApi& input = *Os().input;
    std::uint8_t state[256] = {};
    input.GetKeyboardState(state);
    char out[2] = {};
    int made = input.ToAscii(vk, lParam >> 16, state, out);
    if (made == 1 || made == 2) {
        capture.text.assign(out, static_cast<std::size_t>(made));
        capture.seen = true;
    }
    return 1;
}

// Waits with the hook in place until it has a key, or Ctrl+Break is pressed.
StatusCode WaitForKey(KeyHookProc hook, KeyCapture& capture) {
    InputApi& input = *Os().input;
    if (!input.SetKeyboardHook(hook, &capture)) return ERR_COMMAND_UNAVAILABLE;
    StatusCode status = STATUS_OK;
    while (!capture.seen) {
        if (BreakPressed()) {
            status = STATUS_BREAK;
            break;
        }
        input.WaitForInput();
    }
    input.UnhookKeyboard();
    return status;
}

} // namespace

StatusCode GetKeyCommand(ParsedLine& line) {
    InputApi& input = *Os().input;
    // Only a key message is dropped: anything else waiting for us (a close, a command) stays.
    input.DropKeyMessage();
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    if (!IsStringVariable(line.varKind[0])) return ERR_INVALID_PARAMETER;

    const bool names = line.code == CMD_GETKEY;
    KeyCapture capture;
    StatusCode status = WaitForKey(names ? KeyHook : CharHook, capture);
    if (status != STATUS_OK) return status;
    if (names) {
        capture.text = input.GetKeyNameText(capture.lParam, KEY_NAME_BUFFER);
        if (capture.text.size() > KEY_NAME_BUFFER - 1) capture.text.resize(KEY_NAME_BUFFER - 1);
    }
    StoreStringVariable(line.varKind[0], line.varIndex[0], capture.text);
    return STATUS_OK;
}

} // namespace tavrin
