// The script's own windows (CREATEWINDOW, DESTROYWINDOW) on the simulated desktop, and the
// events that report them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_event_log.h"

namespace tavrin::sim {

namespace {

// The far edge of a rectangle given by its origin and extent; sizes pass through as Windows
// passes them, kept inside the 32 bits of a rectangle.
std::int32_t Edge(int origin, int extent) {
    long long edge = static_cast<long long>(origin) + extent;
    edge = std::clamp<long long>(edge, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(edge);
}

} // namespace

std::string HandleText(Hwnd window) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", static_cast<unsigned>(window));
    return text;
}

bool SimDesktop::IsUserWindow(Hwnd window) const {
    const SimWindow* w = Find(window);
    return w && !w->parent && w->program == 0 && w->role == USER_WINDOW_ROLE;
}

Hwnd SimDesktop::CreateUserWindow(int x, int y, int width, int height, Hwnd owner) {
    // Another program's window would tie the user window's life to that program's.
    Hwnd top = TopLevelOf(owner);
    if (!top || (top != main_ && !IsUserWindow(top))) top = 0;
    NewWindow fresh;
    fresh.title = "UserWindow";
    fresh.className = "MarvaneBClass";
    fresh.rect = {x, y, Edge(x, width), Edge(y, height)};
    fresh.owner = top;
    fresh.role = USER_WINDOW_ROLE;
    Hwnd window = CreateWindow(fresh);
    if (!window) return 0;
    if (eventLog_) {
        TraceEvent e = eventLog_->Make("window");
        e.Text("call", "create").Text("window", HandleText(window)).Text("class", fresh.className);
        e.Rectangle("rect", fresh.rect.left, fresh.rect.top, fresh.rect.right, fresh.rect.bottom);
        if (top)
            e.Text("owner", HandleText(top));
        else
            e.Null("owner");
        eventLog_->Emit(std::move(e));
    }
    // SW_SHOW activates it, as Wine does for a new popup.
    ApplyShow(window, SW_SHOW);
    return window;
}

bool SimDesktop::DestroyOwnWindow(Hwnd window) {
    if (!IsUserWindow(window)) return false;
    DestroyWindow(window);
    return Find(window) == nullptr;
}

void SimDesktop::ReportUserWindowGone(Hwnd window) {
    if (!eventLog_) return;
    TraceEvent e = eventLog_->Make("window");
    e.Text("call", "destroy").Text("window", HandleText(window));
    eventLog_->Emit(std::move(e));
}

} // namespace tavrin::sim
