// The simulated desktop's geometry: moving windows by their state, class names, the desktop
// window and the arrangement of icons.
#include <string>

#include "platform/sim/sim_desktop.h"

namespace tavrin::sim {

namespace {

constexpr int kIconWidth = 160;
constexpr int kIconHeight = 24;

// Moves the window and everything below it by one distance. Both rectangles move, so a minimized
// or maximized descendant keeps a normal rectangle that still fits its moved parent.
void Shift(SimWindow& w, int dx, int dy) {
    for (Rect* r : {&w.rect, &w.normalRect}) {
        r->left += dx;
        r->right += dx;
        r->top += dy;
        r->bottom += dy;
    }
    for (SimWindow& c : w.children)
        Shift(c, dx, dy);
}

} // namespace

// The shift is the new corner minus the old normalRect corner, so it must be worked out before
// normalRect is overwritten: from (10, 10) to (30, 15), each descendant moves by 20 and 5. A
// change of size alone leaves the children in place.
void SimDesktop::PlaceRect(SimWindow& w, Rect rect) {
    // Children are kept in screen coordinates: they follow their parent.
    int dx = rect.left - w.normalRect.left, dy = rect.top - w.normalRect.top;
    if (dx || dy)
        for (SimWindow& c : w.children)
            Shift(c, dx, dy);
    w.rect = w.normalRect = rect;
}

// The position is relative to the parent's rect: (5, 5) in a parent at (100, 50) becomes (105, 55)
// on the screen. An unknown window is still recorded and traced before the call fails.
bool SimDesktop::MoveWindow(Hwnd window, int x, int y, int width, int height) {
    Record("MoveWindow " + std::to_string(window) + " " + std::to_string(x) + " " +
           std::to_string(y) + " " + std::to_string(width) + " " + std::to_string(height));
    SimWindow* w = Find(window);
    if (Tracing()) {
        TraceEvent e = TraceOf("move");
        AddWindowField(e, window);
        e.Rectangle("rect", x, y, static_cast<long long>(x) + width,
                    static_cast<long long>(y) + height);
        Trace(e);
    }
    if (!w) return false;
    int left = x, top = y;
    if (const SimWindow* p = Find(w->parent)) {
        left += p->rect.left;
        top += p->rect.top;
    }
    Rect r{left, top, left + width, top + height};
    // Only the icon moves; the size asked for is ignored and normalRect stays.
    if (w->minimized)
        w->rect = {left, top, left + kIconWidth, top + kIconHeight};
    else if (w->maximized)
        w->rect = r; // it stays maximised; restoring gives the old normal rectangle
    else {
        // Compared before PlaceRect, which overwrites the old size.
        bool resized = r.right - r.left != w->normalRect.right - w->normalRect.left ||
                       r.bottom - r.top != w->normalRect.bottom - w->normalRect.top;
        PlaceRect(*w, r);
        // Comes last because the program may open or close windows, after which w may no longer be
        // valid.
        if (resized) CallProgram(w->program, [&](SimProgram& p) { p.OnSize(*this, window); });
    }
    return true;
}

std::string SimDesktop::GetClassName(Hwnd window, int max) {
    if (max <= 0) return {};
    std::string name;
    if (window == DESKTOP_WINDOW)
        name = "#32769";
    else if (const SimWindow* w = Find(window))
        name = w->className;
    // max counts the closing NUL, so "Edit" with max 4 gives "Edi".
    if (name.size() > static_cast<std::size_t>(max - 1))
        name.resize(static_cast<std::size_t>(max - 1));
    return name;
}

// Slots are numbered without gaps in list order, skipping windows that are not minimized.
unsigned SimDesktop::ArrangeIcons(std::vector<SimWindow>& list) {
    unsigned slot = 0;
    for (SimWindow& w : list) {
        if (!w.minimized) continue;
        w.iconSlot = static_cast<int>(slot);
        w.rect = IconRect(w, w.iconSlot);
        ++slot;
    }
    return slot;
}

unsigned SimDesktop::ArrangeIconicWindows(Hwnd window) {
    Record("ArrangeIconicWindows " + std::to_string(window));
    std::vector<SimWindow>* list = nullptr;
    if (window == DESKTOP_WINDOW)
        list = &windows_;
    else if (SimWindow* w = Find(window))
        list = &w->children;
    unsigned count = list ? ArrangeIcons(*list) : 0;
    if (Tracing()) {
        TraceEvent e = TraceOf("arrange");
        if (window == DESKTOP_WINDOW)
            e.Bool("desktop", true);
        else
            AddWindowField(e, window);
        e.Number("count", count);
        Trace(e);
    }
    return count;
}

} // namespace tavrin::sim
