// Sent messages and the MDI client of the simulated desktop: the active document, activation,
// maximising and restoring documents, tiling, cascading and arranging their icons, with the
// layout rules of Wine's MDI client.
#include <string>
#include <vector>

#include "interp/ansi.h"
#include "platform/sim/sim_desktop.h"

namespace tavrin::sim {

namespace {

// Wine's cascade step: a caption and a frame (measured).
constexpr int kCascadeStep = 22;
// Wine's icon metrics (SM_CYICON, SM_CYICONSPACING): with icons about, tiling leaves two
// spacings and an icon free at the foot of the client, cascading a spacing and an icon.
constexpr int kCyIcon = 32;
constexpr int kCyIconSpacing = 75;
// This comes to 182 pixels, and the cascade's room below to 107.
constexpr int kTileIconRoom = 2 * kCyIconSpacing + kCyIcon;
constexpr int kCascadeIconRoom = kCyIconSpacing + kCyIcon;

// Rounds down, so 8 gives 2 and 9 gives 3. For 0 it gives 0, which a caller must not divide by.
int SquareRoot(int n) {
    int r = 0;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

} // namespace

// The message is recorded and traced before the window is looked up, so one sent to an unknown
// window still shows in the record.
std::intptr_t SimDesktop::SendMessage(Hwnd window, unsigned message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
    Record("SendMessage " + std::to_string(window) + " " + std::to_string(message) + " " +
           std::to_string(wParam) + " " + std::to_string(lParam));
    if (Tracing()) {
        TraceEvent e = TraceOf("send");
        AddWindowField(e, window);
        e.Hex("message", message)
            .Hex("wParam", static_cast<long long>(wParam))
            .Number("lParam", lParam);
        Trace(e);
    }
    const SimWindow* w = Find(window);
    if (!w) return 0;
    // The main window and the windows inside it have no model to answer for them, so the message
    // stops here with result 0.
    if (Within(window, main_)) {
        Record("Ignored " + std::to_string(message) + " for the main window");
        return 0;
    }
    std::intptr_t result = 0;
    PostedMessage m{window, message, wParam, lParam};
    CallProgram(w->program, [&](SimProgram& p) { result = p.OnSend(*this, m); });
    return result;
}

// A window without a parent does not count, whatever its class name says.
bool SimDesktop::IsMdiClient(Hwnd window) const {
    const SimWindow* w = Find(window);
    return w && w->parent && EqualIgnoreCase(w->className, "MDIClient");
}

// A negative count leaves the field out, as does a document that cannot be found. The window named
// is the top-level frame, not the client.
void SimDesktop::TraceMdi(const SimWindow& client, const char* action, Hwnd document,
                          long long count) {
    if (!Tracing()) return;
    TraceEvent e = TraceOf("mdi");
    AddWindowField(e, TopLevelOf(client.handle));
    e.Text("action", action);
    if (const SimWindow* d = Find(document)) e.Text("document", d->title);
    if (count >= 0) e.Number("count", count);
    Trace(e);
}

std::intptr_t SimDesktop::MdiMessage(const PostedMessage& m) {
    const SimWindow* client = Find(m.window);
    if (!client) return 0;
    // Only activating, maximising and restoring read wParam as a document; the other messages
    // ignore this value.
    Hwnd document = static_cast<Hwnd>(m.wParam);
    const SimWindow* d = Find(document);
    bool isDocument = d && d->parent == m.window;
    switch (m.message) {
    case WM_MDIGETACTIVE: {
        // The stored handle is checked again, because the window may be gone or belong to another
        // parent; the answer is then 0.
        const SimWindow* a = Find(client->activeChild);
        return a && a->parent == m.window ? a->handle : 0;
    }
    case WM_MDIACTIVATE:
        if (!isDocument) return 0;
        TraceMdi(*client, "activate", document, -1);
        MdiActivate(m.window, document);
        return 0;
    case WM_MDIMAXIMIZE:
    case WM_MDIRESTORE:
        // wParam 0, or no document of this client: nothing, as on Wine.
        if (!isDocument) return 0;
        TraceMdi(*client, m.message == WM_MDIMAXIMIZE ? "maximize" : "restore", document, -1);
        MdiShow(*Find(m.window), document,
                m.message == WM_MDIMAXIMIZE ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        return 0;
    case WM_MDITILE:
        MdiTile(*Find(m.window));
        return 0;
    case WM_MDICASCADE:
        MdiCascade(*Find(m.window));
        return 0;
    case WM_MDIICONARRANGE: {
        SimWindow* c = Find(m.window);
        TraceMdi(*c, "iconarrange", 0, ArrangeIcons(c->children));
        return 0;
    }
    default:
        Record("Ignored " + std::to_string(m.message) + " for " + std::to_string(m.window));
        return 0;
    }
}

void SimDesktop::MdiActivate(Hwnd clientHandle, Hwnd document) {
    SimWindow* client = Find(clientHandle);
    const SimWindow* d = Find(document);
    if (!client || !d || d->parent != clientHandle) return;
    Hwnd old = client->activeChild;
    // Activating the active document does nothing: no callback, no change of Z order and no move
    // of the focus.
    if (old == document) return;
    SimWindow* o = Find(old);
    if (o && o->parent != clientHandle) o = nullptr;
    // Stored before the callbacks, so that a program asking for the active document from inside
    // one gets the new one, and activating it again there returns at once.
    client->activeChild = document;
    // A maximised document hands its state on to the one activated.
    if (o && o->maximized) {
        // The old document is restored first, so that the two are not maximised together when
        // MdiFrameTitle looks for the maximised one.
        SetState(*o, SW_RESTORE);
        SetState(*Find(document), SW_SHOWMAXIMIZED);
        MdiFrameTitle(clientHandle);
    }
    // Copied now because a callback may destroy the document that d points to. Both callbacks go
    // to this program, the loss of activation before the gain.
    int program = d->program;
    if (o) CallProgram(program, [&](SimProgram& p) { p.OnMdiActivate(*this, old, false); });
    CallProgram(program, [&](SimProgram& p) { p.OnMdiActivate(*this, document, true); });
    // A callback may have destroyed the document, and then there is nothing left to raise or
    // focus.
    if (!Find(document)) return;
    BringToTop(document);
    // A client in a background frame changes its active document without taking the focus from the
    // active window.
    if (active_ && active_ == TopLevelOf(clientHandle)) MoveFocus(document);
}

void SimDesktop::MdiShow(SimWindow& client, Hwnd document, int command) {
    // The handle is taken before ApplyShow, so the reference is not needed after it; MdiActivate
    // looks the client up again.
    Hwnd clientHandle = client.handle;
    ApplyShow(document, command);
    // Showing a document so activates it.
    MdiActivate(clientHandle, document);
}

void SimDesktop::MdiShown(Hwnd document) {
    const SimWindow* d = Find(document);
    if (!d) return;
    Hwnd clientHandle = d->parent;
    const SimWindow* client = Find(clientHandle);
    if (d->minimized && client->activeChild == document) {
        // The active document minimised hands the activation on to the next one below it in Z
        // order, round to the top, that is shown and no icon.
        const std::vector<SimWindow>& list = client->children;
        // The loop below has no bound of its own: it relies on the document being in its parent's
        // list of children.
        std::size_t at = 0;
        while (list[at].handle != document)
            ++at;
        // Starting at 1 and stopping short of the size leaves out the document itself. With three
        // children and at = 1, it tries index 2, then 0. If none qualifies, the activation stays
        // where it is.
        for (std::size_t k = 1; k < list.size(); ++k) {
            const SimWindow& c = list[(at + k) % list.size()];
            if (c.visible && !c.minimized && !c.owner) {
                MdiActivate(clientHandle, c.handle);
                // Leaving at once is required: MdiActivate raises the document, which may reorder
                // the list being walked.
                break;
            }
        }
    }
    MdiFrameTitle(clientHandle);
}

void SimDesktop::MdiFrameTitle(Hwnd clientHandle) {
    SimWindow* client = Find(clientHandle);
    if (!client || !IsMdiClient(clientHandle)) return;
    SimWindow* frame = Find(client->parent);
    if (!frame) return;
    const SimWindow* zoomed = nullptr;
    for (const SimWindow& c : client->children)
        if (c.maximized && !c.owner) {
            zoomed = &c;
            break;
        }
    if (zoomed) {
        // The frame's own title is saved only on the first maximise. Passing from one maximised
        // document to another then builds "App - [Two]" from "App", not from "App - [One]".
        if (!client->framed) {
            client->frameTitle = frame->title;
            client->framed = true;
        }
        frame->title = client->frameTitle + " - [" + zoomed->title + "]";
    } else if (client->framed) {
        // Once no document is maximised, the saved title goes back and the flag is cleared, so the
        // next maximise saves afresh.
        frame->title = client->frameTitle;
        client->frameTitle.clear();
        client->framed = false;
    }
}

namespace {

// The documents a layout moves, in Z order, after a maximised one has been restored; whether
// some are icons.
std::vector<Hwnd> LaidOut(SimWindow& client, bool& icons) {
    std::vector<Hwnd> documents;
    icons = false;
    for (const SimWindow& c : client.children) {
        // Hidden windows are skipped before the icon test, so a hidden minimised one reserves no
        // room for icons.
        if (!c.visible || c.owner) continue;
        if (c.minimized) {
            icons = true;
            continue;
        }
        documents.push_back(c.handle);
    }
    return documents;
}

} // namespace

void SimDesktop::MdiTile(SimWindow& client) {
    Hwnd clientHandle = client.handle;
    // Maximised documents are restored before the list is built, and the frame title is brought
    // into line with that.
    for (SimWindow& c : client.children)
        if (c.maximized) SetState(c, SW_SHOWNORMAL);
    MdiFrameTitle(clientHandle);
    bool icons = false;
    std::vector<Hwnd> documents = LaidOut(client, icons);
    Rect area = client.rect;
    // With icons, a height of 400 shrinks to 218, but 200 would leave 18, less than an icon, and
    // stays 200.
    int width = area.right - area.left, height = area.bottom - area.top;
    // Unless too little would be left for the documents.
    if (icons && height - kTileIconRoom >= kCyIcon) height -= kTileIconRoom;
    int total = static_cast<int>(documents.size());
    // With no documents rows would be 0, and the division below would fail.
    if (total) {
        // Five documents give 2 rows and 2 columns. Three give 1 row and 3 columns, so they stand
        // side by side.
        int rows = SquareRoot(total), columns = total / rows;
        int xsize = width / columns, ysize = height / rows;
        int i = 0;
        for (int column = 1, x = 0; column <= columns && i < total; ++column, x += xsize) {
            if (column == columns) {
                // The last column takes all that remain, in shorter tiles: of five documents, the
                // first column holds 2 and the last 3.
                rows = total - i;
                ysize = height / rows;
            }
            for (int row = 1, y = 0; row <= rows && i < total; ++row, y += ysize, ++i)
                if (SimWindow* d = Find(documents[static_cast<std::size_t>(i)]))
                    PlaceRect(*d, {area.left + x, area.top + y, area.left + x + xsize,
                                   area.top + y + ysize});
        }
    }
    SimWindow* c = Find(clientHandle);
    if (icons) ArrangeIcons(c->children);
    TraceMdi(*c, "tile", 0, total);
}

void SimDesktop::MdiCascade(SimWindow& client) {
    Hwnd clientHandle = client.handle;
    for (SimWindow& c : client.children)
        if (c.maximized) SetState(c, SW_SHOWNORMAL);
    MdiFrameTitle(clientHandle);
    bool icons = false;
    std::vector<Hwnd> documents = LaidOut(client, icons);
    Rect area = client.rect;
    int width = area.right - area.left, height = area.bottom - area.top;
    // The room is given up only if at least one cascade step of height is left, which needs 129
    // pixels or more.
    if (icons && height - kCascadeIconRoom >= kCascadeStep) height -= kCascadeIconRoom;
    // The steps use at most a third of the height. For 300 pixels there are 4, so cy is 212, and a
    // document at offset 88 ends exactly at the client's foot.
    int steps = height / (3 * kCascadeStep);
    int cx = width - steps * kCascadeStep, cy = height - steps * kCascadeStep;
    // From the bottom of the Z order up: the active document ends last, on top.
    int n = 0;
    for (auto it = documents.rbegin(); it != documents.rend(); ++it, ++n) {
        // After the last step the offsets start again: with 4 steps, the sixth document is back at
        // 0.
        int at = kCascadeStep * (n % (steps + 1));
        if (SimWindow* d = Find(*it))
            PlaceRect(*d, {area.left + at, area.top + at, area.left + at + cx, area.top + at + cy});
    }
    SimWindow* c = Find(clientHandle);
    if (icons) ArrangeIcons(c->children);
    TraceMdi(*c, "cascade", 0, static_cast<long long>(documents.size()));
}

} // namespace tavrin::sim
