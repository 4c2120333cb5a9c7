/*
 * Supplies the default answers of a program to its window messages. Posted and sent messages share
 * OnMessage, which hands closing and commands to the virtual OnClose and OnCommand, so a derived
 * class can change one answer and keep the rest. OnSend differs only for MDI clients, whose result
 * it returns.
 */
#include "platform/sim/sim_program.h"

#include <string>

#include "platform/sim/sim_desktop.h"

namespace tavrin::sim {

namespace {

// The system commands DefWindowProc carries out besides SC_CLOSE.
constexpr std::uintptr_t kScMinimize = 0xF020;
constexpr std::uintptr_t kScMaximize = 0xF030;
constexpr std::uintptr_t kScRestore = 0xF120;

bool IsMdiMessage(unsigned message) {
    constexpr unsigned kMdiCreate = 0x0220; // the first of the MDI client's messages
    return message >= kMdiCreate && message <= WM_MDIGETACTIVE;
}

} // namespace

void SimProgram::OnMessage(SimDesktop& desktop, const PostedMessage& message) {
    // The number alone is not enough: the same message to a window that is no MDI client falls
    // through to the log.
    if (IsMdiMessage(message.message) && desktop.IsMdiClient(message.window)) {
        desktop.MdiMessage(message);
        return;
    }
    switch (message.message) {
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command itself, so 0xF063 must still match
        // SC_CLOSE, 0xF060.
        switch (message.wParam & 0xFFF0) {
        // The call is virtual, so an override of OnMessage sees this WM_CLOSE as well.
        case SC_CLOSE:
            // DefWindowProc sends WM_CLOSE.
            OnMessage(desktop, {message.window, WM_CLOSE, 0, 0});
            return;
        case kScMinimize:
            desktop.ApplyShow(message.window, SW_MINIMIZE);
            return;
        case kScMaximize:
            desktop.ApplyShow(message.window, SW_SHOWMAXIMIZED);
            return;
        case kScRestore:
            desktop.ApplyShow(message.window, SW_RESTORE);
            return;
        // Other system commands leave both switches and are logged by message number.
        default:
            break;
        }
        break;
    case WM_CLOSE:
        OnClose(desktop, message.window);
        return;
    case WM_COMMAND:
        // The control id is the low word; a notification code above it is dropped.
        OnCommand(desktop, message.window, static_cast<unsigned>(message.wParam & 0xFFFF));
        return;
    case WM_NCACTIVATE:
        desktop.SetCaption(message.window, message.wParam != 0);
        return;
    default:
        break;
    }
    desktop.Record("Ignored " + std::to_string(message.message) + " for " +
                   std::to_string(message.window));
}

std::intptr_t SimProgram::OnSend(SimDesktop& desktop, const PostedMessage& message) {
    // Called directly because OnMessage returns nothing and would lose the client's answer.
    if (IsMdiMessage(message.message) && desktop.IsMdiClient(message.window))
        return desktop.MdiMessage(message);
    OnMessage(desktop, message);
    return 0;
}

void SimProgram::OnClose(SimDesktop& desktop, Hwnd window) {
    desktop.DestroyWindow(window);
}

} // namespace tavrin::sim
