// SIZE, MOVE and the alignment commands: a top-level window's position and size.
#include <cstdint>

#include "commands/handlers.h"
#include "commands/windows.h"
#include "interp/command_table.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// The window's position and its extent (right - left, bottom - top) in signed 16 bits. The
// extent, not the one-larger box that WIDTH and HEIGHT give, is what MoveWindow takes back, so
// a command that keeps the size really keeps it.
struct Box {
    std::int16_t x, y, width, height;
};

bool BoxOf(Hwnd window, Box& box) {
    Rect r{};
    if (!Os().windows->GetWindowRect(window, r)) return false;
    box.x = static_cast<std::int16_t>(r.left);
    box.y = static_cast<std::int16_t>(r.top);
    box.width = static_cast<std::int16_t>(r.right - r.left);
    box.height = static_cast<std::int16_t>(r.bottom - r.top);
    return true;
}

void Place(Hwnd window, const Box& box) {
    Os().windows->MoveWindow(window, box.x, box.y, box.width, box.height);
}

std::int16_t Half(int n) {
    return static_cast<std::int16_t>(static_cast<std::int16_t>(n) / 2);
}

} // namespace

StatusCode SizeMoveCommand(ParsedLine& line) {
    if (line.count < 2) return ERR_MISSING_PARAMETER;
    Hwnd window = 0;
    int k = 0;
    if (line.kind[0] == PARAM_STRING || line.kind[0] == PARAM_HANDLE) {
        if (StatusCode status = DesignateWindow(line, window); status != STATUS_OK) return status;
        k = 1;
    } else {
        window = Os().windows->GetActiveWindow();
    }
    // One word before the numbers reads well and means nothing: MOVE TO 10 20.
    if (k < line.count && line.kind[k] == PARAM_WORD) ++k;
    if (k + 1 >= line.count || line.kind[k] != PARAM_INTEGER || line.kind[k + 1] != PARAM_INTEGER)
        return ERR_INVALID_PARAMETER;
    Box box{};
    // No window, or a handle that names none: there is no rectangle to start from.
    if (!window || !BoxOf(window, box)) return STATUS_OK;
    auto a = static_cast<std::int16_t>(line.value[k]);
    auto b = static_cast<std::int16_t>(line.value[k + 1]);
    if (line.code == CMD_MOVE) {
        box.x = a;
        box.y = b;
    } else {
        box.width = a;
        box.height = b;
    }
    Place(window, box);
    return STATUS_OK;
}

StatusCode AlignCommand(ParsedLine& line) {
    WindowApi& w = *Os().windows;
    const int cx = w.GetSystemMetrics(SM_CXSCREEN);
    const int cy = w.GetSystemMetrics(SM_CYSCREEN);
    Hwnd window = w.GetActiveWindow();
    Box box{};
    if (!window || !BoxOf(window, box)) return STATUS_OK;
    switch (line.code) {
    case CMD_CENTER:
        box.x = Half(cx - box.width);
        box.y = Half(cy - box.height);
        break;
    case CMD_LEFT:
        box.x = 0;
        break;
    case CMD_RIGHT:
        box.x = static_cast<std::int16_t>(cx - box.width);
        break;
    case CMD_TOP:
        box.y = 0;
        break;
    default: // CMD_BOTTOM
        box.y = static_cast<std::int16_t>(cy - box.height);
        break;
    }
    Place(window, box);
    return STATUS_OK;
}

} // namespace tavrin
