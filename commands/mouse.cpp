// MOUSE: moves and clicks.
#include <cstdint>
#include <string_view>

#include "commands/file_parameters.h"
#include "commands/handlers.h"
#include "commands/input_mouse_speed.h"
#include "interp/ansi.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// One of the flag bits MouseEvent takes. The others come from ButtonDownFlag, and a move and a
// button are not combined in one call.
constexpr unsigned MOUSEEVENTF_MOVE = 0x0001;

// Gives the press flag of a button. Its release flag is exactly twice as large (LEFT 0x0002 and
// 0x0004), which MouseCommand relies on for UP and for clicks. 0 means that the word names no
// button.
unsigned ButtonDownFlag(std::string_view word) {
    if (EqualIgnoreCase(word, "LEFT")) return 0x0002;
    if (EqualIgnoreCase(word, "RIGHT")) return 0x0008;
    if (EqualIgnoreCase(word, "MIDDLE")) return 0x0020;
    return 0;
}

} // namespace

StatusCode MouseCommand(ParsedLine& line) {
    if (line.count < 2) return ERR_MISSING_PARAMETER;
    if (line.kind[0] != PARAM_WORD) return ERR_INVALID_PARAMETER;
    InputApi& input = *Os().input;
    std::string_view word = ParameterText(line, 0);

    unsigned flags = 0;
    int events = 1;
    int dx = 0;
    int dy = 0;
    Point target;
    if (EqualIgnoreCase(word, "MOVE")) {
        if (line.count < 3) return ERR_MISSING_PARAMETER;
        if (!IsNumberParameter(line, 1) || !IsNumberParameter(line, 2))
            return ERR_INVALID_PARAMETER;
        // Just the low 16 bits count, read as signed, so 65535 becomes -1.
        target.x = static_cast<std::int16_t>(line.value[1]);
        target.y = static_cast<std::int16_t>(line.value[2]);
        Point pointer;
        input.GetCursorPos(pointer);
        std::int64_t divisor = MouseSpeedDivisor(
            ProfileIntOf(Os().system->GetProfileString("windows", "MouseSpeed", "")));
        // The move is relative: the distance from the pointer, scaled down by the divisor.
        // Widening to 64 bits keeps the subtraction from overflowing. The division drops the
        // fraction toward zero, so 7 over a divisor of 2 gives 3.
        dx = static_cast<int>((std::int64_t{target.x} - pointer.x) / divisor);
        dy = static_cast<int>((std::int64_t{target.y} - pointer.y) / divisor);
        flags = MOUSEEVENTF_MOVE;
    } else {
        flags = ButtonDownFlag(word);
        if (flags == 0) return ERR_INVALID_PARAMETER;
        if (line.kind[1] != PARAM_WORD) return ERR_INVALID_PARAMETER;
        std::string_view action = ParameterText(line, 1);
        if (EqualIgnoreCase(action, "UP"))
            flags *= 2;
        else if (EqualIgnoreCase(action, "CLICK"))
            events = 2;
        else if (EqualIgnoreCase(action, "DCLICK"))
            events = 4;
        else if (!EqualIgnoreCase(action, "DOWN"))
            return ERR_INVALID_PARAMETER;
    }

    WindowApi& windows = *Os().windows;
    const Hwnd main = Os().editor->MainWindow();
    for (int i = 0; i < events; ++i) {
        input.MouseEvent(flags, dx, dy, target);
        // A yield that takes nothing: a message for our own window must not be lost.
        windows.PeekMessage(main, PeekKind::All);
        // Swaps press and release for the next round. LEFT DCLICK sends 2, 4, 2, 4. UP, DOWN and
        // MOVE make one round, so the new value goes unused.
        flags = i % 2 == 0 ? flags * 2 : flags / 2;
    }
    return STATUS_OK;
}

} // namespace tavrin
