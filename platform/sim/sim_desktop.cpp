/*
 * Keeps simulated windows as a tree and carries out the window calls on it. windows_ holds the
 * top-level windows from front to back, and each window holds its children in the same way, so a
 * place in a vector is a place in the Z order. Activation and focus pass between windows through
 * ActivateWindow, Deactivate and MoveFocus, which tell the window's program through CallProgram.
 * Such a program may change the windows in turn, so code looks a window up again by its handle
 * after a call. Until EndSetUp, new and raised top-level windows go below the main window, if
 * there is one.
 */
#include "platform/sim/sim_desktop.h"

#include <algorithm>

#include "interp/ansi.h"

namespace tavrin::sim {

namespace {

// Searches depth first. The pointer is into nested vectors, so inserting, erasing or reordering
// windows can leave it pointing at another window or at nothing.
SimWindow* FindIn(std::vector<SimWindow>& list, Hwnd window) {
    for (SimWindow& w : list) {
        if (w.handle == window) return &w;
        if (!w.children.empty())
            if (SimWindow* c = FindIn(w.children, window)) return c;
    }
    return nullptr;
}

void CollectTree(const SimWindow& w, std::vector<Hwnd>& out) {
    out.push_back(w.handle);
    for (const SimWindow& c : w.children)
        CollectTree(c, out);
}

// Owner chains are short; the bound only keeps a loop that a test made from spinning.
constexpr int kOwnerDepth = 64;

} // namespace

// The buttons stand in the order of the box from left to right, which DefaultButton counts by.
// MB_OK and type values not listed give OK alone.
std::vector<int> BoxButtons(unsigned style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int DefaultButton(unsigned style) {
    std::vector<int> buttons = BoxButtons(style);
    // MB_DEFBUTTON2 is 0x100, so the shift gives 1: with MB_YESNO that is IDNO. With a lone OK
    // button, 1 is out of range and the first button is taken.
    std::size_t index = (style & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons[0];
}

const char* ButtonWord(int id) {
    static const char* const words[] = {"",      "OK",     "Cancel", "Abort",
                                        "Retry", "Ignore", "Yes",    "No"};
    return id >= 1 && id <= 7 ? words[id] : "";
}

int ButtonFromWord(const std::string& word) {
    for (int id = 1; id <= 7; ++id)
        if (EqualIgnoreCase(word, ButtonWord(id))) return id;
    return 0;
}

SimDesktop::SimDesktop() {
    // Plain windows share the program that follows DefWindowProc's rules.
    programs_.emplace(0, std::make_unique<SimProgram>());
}

SimDesktop::~SimDesktop() = default;

Hwnd SimDesktop::AddWindow(const std::string& title, const std::string& className, Rect rect,
                           bool visible) {
    NewWindow fresh;
    fresh.title = title;
    fresh.className = className;
    fresh.rect = rect;
    fresh.visible = visible;
    return CreateWindow(fresh);
}

Hwnd SimDesktop::AddChild(Hwnd parent, const std::string& title, const std::string& className,
                          Rect rect, int id, bool visible) {
    const SimWindow* p = Find(parent);
    if (!p) return 0;
    NewWindow fresh;
    fresh.title = title;
    fresh.className = className;
    fresh.rect = rect;
    fresh.parent = parent;
    fresh.id = id;
    fresh.program = p->program;
    fresh.visible = visible;
    return CreateWindow(fresh);
}

SimWindow* SimDesktop::Find(Hwnd window) {
    return window ? FindIn(windows_, window) : nullptr;
}

const SimWindow* SimDesktop::Find(Hwnd window) const {
    return const_cast<SimDesktop*>(this)->Find(window);
}

std::vector<SimWindow>* SimDesktop::SiblingsOf(Hwnd window) {
    const SimWindow* w = Find(window);
    if (!w) return nullptr;
    if (!w->parent) return &windows_;
    SimWindow* p = Find(w->parent);
    return p ? &p->children : nullptr;
}

const std::vector<SimWindow>* SimDesktop::SiblingsOf(Hwnd window) const {
    return const_cast<SimDesktop*>(this)->SiblingsOf(window);
}

// Follows parents, not owners: an owned dialog is its own top-level window.
Hwnd SimDesktop::TopLevelOf(Hwnd window) const {
    const SimWindow* w = Find(window);
    while (w && w->parent)
        w = Find(w->parent);
    return w ? w->handle : 0;
}

bool SimDesktop::Within(Hwnd window, Hwnd ancestor) const {
    if (!window || !ancestor) return false;
    for (const SimWindow* w = Find(window); w; w = Find(w->parent))
        if (w->handle == ancestor) return true;
    return false;
}

void SimDesktop::EndSetUp(Hwnd startActive) {
    setUp_ = false;
    // PickOther gives this window the activation once, when the main window gives it up.
    startActive_ = startActive;
}

// Compares only the start of each title, in any case, from the front window down: "note" finds
// "Notepad - a.txt". Children are not searched.
Hwnd SimDesktop::FindTitle(const std::string& text) const {
    for (const SimWindow& w : windows_)
        if (w.title.size() >= text.size() &&
            EqualIgnoreCase(std::string_view(w.title).substr(0, text.size()), text))
            return w.handle;
    return 0;
}

void SimDesktop::SetScreen(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void SimDesktop::PressKey(int virtualKey) {
    if (virtualKey == VK_CANCEL) {
        // GetKeyState reads the break key from breakPresses_, not from keys_, so a bit flipped
        // there would not show.
        PressBreak();
        return;
    }
    // Flips only the toggle bit; the 0x80 bit, which GetKeyState reports as held down, is not
    // touched.
    if (virtualKey >= 0 && virtualKey < 256) keys_[virtualKey] ^= 1;
}

void SimDesktop::Record(std::string entry) {
    if (log_.size() == HISTORY_LIMIT) log_.pop_front();
    log_.push_back(std::move(entry));
}

// Windows: opening, destroying, Z order.

Hwnd SimDesktop::CreateWindow(const NewWindow& fresh) {
    // Handles are never reused: when the counter runs out, no window opens any more.
    if (windowCount_ >= WINDOW_LIMIT || nextHandle_ > 0xFFFFFFF0u) return 0;
    SimWindow w;
    w.handle = nextHandle_;
    w.title = fresh.title;
    w.className = fresh.className;
    w.owner = fresh.owner;
    w.parent = fresh.parent;
    w.id = fresh.id;
    // An unknown program number falls back to 0, the entry the constructor makes.
    w.program = programs_.count(fresh.program) ? fresh.program : 0;
    w.visible = fresh.visible;
    w.enabled = fresh.enabled;
    w.rect = w.normalRect = fresh.rect;
    w.role = fresh.role;
    w.menu = fresh.menu;
    if (fresh.parent) {
        SimWindow* p = Find(fresh.parent);
        if (!p) return 0;
        p->children.push_back(std::move(w));
    } else {
        auto at = windows_.begin();
        // Programs started before the run lie below the interpreter's main window.
        if (setUp_ && main_)
            for (auto it = windows_.begin(); it != windows_.end(); ++it)
                if (it->handle == main_) at = it + 1;
        windows_.insert(at, std::move(w));
    }
    // The counters move only after the window is in the tree, so a missing parent uses up no
    // handle.
    nextHandle_ += 4;
    ++windowCount_;
    Hwnd h = nextHandle_ - 4;
    if (!fresh.parent) {
        Record("Open " + std::to_string(h) + " \"" + fresh.title + "\"");
        if (Tracing()) {
            TraceEvent e = TraceOf("open");
            e.Text("window", fresh.title).Text("class", fresh.className);
            Trace(e);
        }
    }
    return h;
}

// Must run while w is still in the tree, as it reads the subtree. The children leave windowCount_
// too, entries of events_ for any of these windows are dropped, and entries with window 0 stay.
void SimDesktop::Forget(const SimWindow& w) {
    std::vector<Hwnd> gone;
    CollectTree(w, gone);
    windowCount_ -= gone.size();
    for (auto it = events_.begin(); it != events_.end();)
        if (it->second.window &&
            std::find(gone.begin(), gone.end(), it->second.window) != gone.end())
            it = events_.erase(it);
        else
            ++it;
    if (std::find(gone.begin(), gone.end(), startActive_) != gone.end()) startActive_ = 0;
}

void SimDesktop::DestroyWindow(Hwnd window) {
    if (!Find(window)) return;
    // Windows it owns go first, as Windows destroys them with their owner.
    for (;;) {
        // One owned window at a time, with a fresh scan after each, since the recursive call
        // changes windows_.
        Hwnd owned = 0;
        for (const SimWindow& w : windows_)
            if (w.owner == window && w.handle != window) owned = w.handle;
        if (!owned) break;
        DestroyWindow(owned);
    }
    const SimWindow* w = Find(window);
    if (!w) return;
    int program = w->program;
    CallProgram(program, [&](SimProgram& p) { p.OnDestroy(*this, window); });
    // OnDestroy may have changed the tree, or destroyed this very window, so the old pointer is
    // not used again.
    w = Find(window);
    if (!w) return;
    // What the steps after the erase need is read here, while the window exists. PickOther too
    // needs it in place, to find its owner and the windows below it.
    bool top = !w->parent;
    Hwnd parent = w->parent;
    std::string title = w->title;
    bool wasActive = top && active_ == window;
    bool hadFocus = Within(focus_, window);
    bool userWindow = IsUserWindow(window);
    Hwnd next = wasActive ? PickOther(window) : 0;
    Forget(*w);
    std::vector<SimWindow>* siblings = SiblingsOf(window);
    siblings->erase(std::find_if(siblings->begin(), siblings->end(),
                                 [&](const SimWindow& s) { return s.handle == window; }));
    // Cleared before the next activation, so that Deactivate finds nothing to tell and no program
    // gets OnActivate for a window that is gone.
    if (active_ == window) active_ = 0;
    if (!top && IsMdiClient(parent)) MdiFrameTitle(parent);
    if (top) {
        Record("Close " + std::to_string(window));
        if (Tracing()) {
            TraceEvent e = TraceOf("close");
            e.Text("window", title);
            Trace(e);
        }
    }
    if (userWindow) ReportUserWindowGone(window);
    if (wasActive) {
        if (next)
            ActivateWindow(next, false);
        else
            focus_ = 0;
    } else if (hadFocus) {
        if (Find(parent))
            MoveFocus(parent);
        else
            focus_ = 0;
    }
    if (top && program) {
        // A program ends with its last top-level window; program 0, shared by plain windows, is
        // kept out by the test above.
        bool left = std::any_of(windows_.begin(), windows_.end(),
                                [&](const SimWindow& s) { return s.program == program; });
        if (!left)
            if (SimProgram* p = Program(program)) p->ended = true;
    }
    if (!programDepth_) Reap();
}

void SimDesktop::Raise(Hwnd window) {
    // The windows it owns come along and stay above it.
    auto ownedBy = [&](const SimWindow& w) {
        int depth = 0;
        for (Hwnd o = w.owner; o && depth < kOwnerDepth; ++depth) {
            if (o == window) return true;
            const SimWindow* ow = Find(o);
            o = ow ? ow->owner : 0;
        }
        return false;
    };
    // The handles are collected before anything moves: ownedBy searches windows_, which is in
    // disorder while stable_partition runs.
    std::vector<Hwnd> group;
    for (const SimWindow& w : windows_)
        if (w.handle != window && ownedBy(w)) group.push_back(w.handle);
    auto inGroup = [&](const SimWindow& w) {
        return w.handle == window || std::find(group.begin(), group.end(), w.handle) != group.end();
    };
    // With X, A, D from front to back and D owned by A, raising A gives A, D, X here; the rotate
    // below then puts A behind D: D, A, X.
    auto mid = std::stable_partition(windows_.begin(), windows_.end(), inGroup);
    auto self =
        std::find_if(windows_.begin(), mid, [&](const SimWindow& w) { return w.handle == window; });
    if (self != mid) std::rotate(self, self + 1, mid);
    // During set-up the group moves on to just behind the main window: D, A, X, M, Y with main
    // window M becomes X, M, D, A, Y. If the main window is itself in the group, the search from
    // mid misses it and nothing moves.
    if (setUp_ && main_ && window != main_) {
        auto m = std::find_if(mid, windows_.end(),
                              [&](const SimWindow& w) { return w.handle == main_; });
        if (m != windows_.end()) std::rotate(windows_.begin(), mid, m + 1);
    }
}

// Show states.

Rect SimDesktop::IconRect(const SimWindow& w, int slot) const {
    // Icons are 160 by 24, in a row from the bottom left corner of the screen or parent: slot 2 on
    // a 640 by 480 screen is 320, 456, 480, 480. The row does not wrap.
    Rect base{0, 0, screenWidth_, screenHeight_};
    if (const SimWindow* p = Find(w.parent)) base = p->rect;
    return {base.left + 160 * slot, base.bottom - 24, base.left + 160 * slot + 160, base.bottom};
}

Rect SimDesktop::MaximizedRect(const SimWindow& w) const {
    if (const SimWindow* p = Find(w.parent)) {
        // A maximised MDI document's frame and caption lie outside the client, as on Wine.
        if (IsMdiClient(p->handle))
            return {p->rect.left - 4, p->rect.top - 23, p->rect.right + 4, p->rect.bottom + 4};
        return p->rect;
    }
    return {-4, -4, screenWidth_ + 4, screenHeight_ + 4};
}

int SimDesktop::FreeIconSlot(const std::vector<SimWindow>& siblings, Hwnd except) const {
    // Gives the lowest free slot: with icons in 0 and 2 it is 1. A finite list of siblings always
    // leaves one free.
    for (int slot = 0;; ++slot) {
        bool used = std::any_of(siblings.begin(), siblings.end(), [&](const SimWindow& s) {
            return s.handle != except && s.minimized && s.iconSlot == slot;
        });
        if (!used) return slot;
    }
}

void SimDesktop::SetState(SimWindow& w, int command) {
    switch (command) {
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case 10: // SW_SHOWDEFAULT
        // An icon that was maximised comes back maximised first; a second restore then takes it to
        // normalRect.
        if (w.minimized) {
            w.minimized = false;
            w.iconSlot = -1;
            w.maximized = w.restoreMaximized;
        } else {
            w.maximized = false;
        }
        w.restoreMaximized = false;
        w.rect = w.maximized ? MaximizedRect(w) : w.normalRect;
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case 11: // SW_FORCEMINIMIZE
        // A window that is already an icon keeps its slot and its restoreMaximized. Running this
        // again would set the latter from maximized, now false, and forget the maximised state.
        if (!w.minimized) {
            w.restoreMaximized = w.maximized;
            w.maximized = false;
            w.minimized = true;
            const std::vector<SimWindow>* siblings = SiblingsOf(w.handle);
            w.iconSlot = siblings ? FreeIconSlot(*siblings, w.handle) : 0;
            w.rect = IconRect(w, w.iconSlot);
        }
        break;
    case SW_SHOWMAXIMIZED:
        w.minimized = false;
        w.iconSlot = -1;
        w.maximized = true;
        w.restoreMaximized = false;
        w.rect = MaximizedRect(w);
        break;
    default:
        break;
    }
}

bool SimDesktop::ApplyShow(Hwnd window, int command) {
    SimWindow* w = Find(window);
    // Numbers outside 0 to 11 change nothing. The false is then the same as for a window that was
    // hidden.
    if (!w || command < 0 || command > 11) return false;
    bool wasVisible = w->visible;
    w->visible = command != SW_HIDE;
    SetState(*w, command);
    if (w->parent) {
        // A child is never activated; hidden, it gives the focus back to its parent.
        if (command == SW_HIDE && Within(focus_, window)) MoveFocus(w->parent);
        if (IsMdiClient(w->parent)) MdiShown(window);
        return wasVisible;
    }
    switch (command) {
    case SW_HIDE:
        if (active_ == window) {
            Hwnd next = PickOther(window);
            if (next) {
                ActivateWindow(next, false);
            } else {
                Deactivate();
                focus_ = 0;
            }
        }
        if (Within(focus_, window)) focus_ = 0;
        if (window == main_) startActive_ = 0;
        break;
    case SW_SHOWNORMAL:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMAXIMIZED:
    case SW_SHOW:
    case SW_RESTORE:
    case 10:
        ActivateWindow(window, true);
        break;
    default:
        break;
    }
    return wasVisible;
}

void SimDesktop::PlaceWindow(Hwnd window, bool minimized, bool maximized) {
    SimWindow* w = Find(window);
    if (!w) return;
    // In this order a window with both flags ends as an icon that restores to maximised.
    // Visibility and activation stay as they are.
    if (maximized) SetState(*w, SW_SHOWMAXIMIZED);
    if (minimized) SetState(*w, SW_MINIMIZE);
    if (IsMdiClient(w->parent)) MdiFrameTitle(w->parent);
}

// Activation and focus.

Hwnd SimDesktop::PickOther(Hwnd leaving) {
    // The start window gets only one turn, and is taken without asking whether it is visible or
    // enabled.
    if (leaving == main_ && startActive_ && startActive_ != leaving && Find(startActive_)) {
        Hwnd h = startActive_;
        startActive_ = 0;
        return h;
    }
    auto can = [&](const SimWindow& w) { return w.handle != leaving && w.visible && w.enabled; };
    const SimWindow* w = Find(leaving);
    if (w && w->owner)
        if (const SimWindow* o = Find(TopLevelOf(w->owner)); o && can(*o)) return o->handle;
    auto self = std::find_if(windows_.begin(), windows_.end(),
                             [&](const SimWindow& s) { return s.handle == leaving; });
    // The search goes down from the leaving window first, then from the front down to it: with A,
    // B, C, B leaving and C hidden, A is picked. 0 means no other visible and enabled window is
    // left.
    auto below = std::find_if(self == windows_.end() ? self : self + 1, windows_.end(), can);
    if (below != windows_.end()) return below->handle;
    auto above = std::find_if(windows_.begin(), self, can);
    return above != self ? above->handle : 0;
}

void SimDesktop::Deactivate() {
    Hwnd old = active_;
    if (!old) return;
    // active_ is 0 before the program is told, so a program that asks or activates another window
    // sees the old one as no longer active. The window is looked up again because OnCaption may
    // destroy it.
    active_ = 0;
    SetCaption(old, false);
    if (const SimWindow* w = Find(old))
        CallProgram(w->program, [&](SimProgram& p) { p.OnActivate(*this, old, false); });
}

void SimDesktop::ActivateWindow(Hwnd window, bool raise) {
    Hwnd top = TopLevelOf(window);
    if (!top) return;
    if (raise) Raise(top);
    if (active_ != top) {
        Deactivate();
        active_ = top;
        SetCaption(top, true);
        if (const SimWindow* w = Find(top))
            CallProgram(w->program, [&](SimProgram& p) { p.OnActivate(*this, top, true); });
    }
    // A callback may have activated another window or put the focus inside this one; both choices
    // stand.
    if (active_ != top || Within(focus_, top)) return;
    const SimWindow* w = Find(top);
    if (!w) return;
    // lastFocus may name a child that is gone by now; Within then fails and the window itself
    // takes the focus.
    Hwnd f = w->lastFocus && Within(w->lastFocus, top) ? w->lastFocus : top;
    MoveFocus(f);
}

void SimDesktop::Activate(Hwnd window) {
    ActivateWindow(window, true);
}

void SimDesktop::BringToTop(Hwnd window) {
    const SimWindow* w = Find(window);
    if (!w) return;
    if (!w->parent) {
        Raise(window);
        return;
    }
    std::vector<SimWindow>* siblings = SiblingsOf(window);
    auto self = std::find_if(siblings->begin(), siblings->end(),
                             [&](const SimWindow& s) { return s.handle == window; });
    std::rotate(siblings->begin(), self, self + 1);
}

void SimDesktop::SetActive(Hwnd window) {
    // A handle that is no window, 0 included, leaves nothing active or focused, where
    // SetActiveWindow would change nothing.
    if (!Find(window)) {
        Deactivate();
        focus_ = 0;
        return;
    }
    ActivateWindow(window, true);
}

void SimDesktop::MoveFocus(Hwnd window) {
    if (window == focus_) return;
    focus_ = window;
    if (!window) return;
    // Remembered in the top-level window so that ActivateWindow can return the focus to the same
    // child later.
    if (SimWindow* top = Find(TopLevelOf(window))) top->lastFocus = window;
    if (const SimWindow* w = Find(window))
        CallProgram(w->program, [&](SimProgram& p) { p.OnFocus(*this, window); });
}

void SimDesktop::EnableWindow(Hwnd window, bool enabled) {
    if (SimWindow* w = Find(window)) w->enabled = enabled;
}

void SimDesktop::SetCaption(Hwnd window, bool active) {
    SimWindow* w = Find(window);
    if (!w) return;
    w->captionActive = active;
    CallProgram(w->program, [&](SimProgram& p) { p.OnCaption(*this, window, active); });
}

// The WindowApi calls that read or change windows.

Hwnd SimDesktop::GetWindow(Hwnd window, unsigned relation) {
    // This handle is answered apart from the tree: only GW_CHILD gives a window, the front
    // top-level one.
    if (window == DESKTOP_WINDOW)
        return relation == GW_CHILD && !windows_.empty() ? windows_.front().handle : 0;
    const SimWindow* w = Find(window);
    if (!w) return 0;
    if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front().handle;
    if (relation == GW_OWNER) return w->owner;
    const std::vector<SimWindow>* siblings = SiblingsOf(window);
    if (!siblings || siblings->empty()) return 0;
    auto self = std::find_if(siblings->begin(), siblings->end(),
                             [&](const SimWindow& s) { return s.handle == window; });
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings->front().handle;
    case GW_HWNDLAST:
        return siblings->back().handle;
    // Next means further back in the Z order, so GW_HWNDPREV is the window in front; past either
    // end the answer is 0.
    case GW_HWNDNEXT:
        return self + 1 < siblings->end() ? (self + 1)->handle : 0;
    case GW_HWNDPREV:
        return self > siblings->begin() ? (self - 1)->handle : 0;
    default:
        return 0;
    }
}

std::string SimDesktop::GetWindowText(Hwnd window, int max) {
    const SimWindow* w = Find(window);
    if (!w || max <= 0) return {};
    std::string t = w->title;
    // max counts the closing NUL, as in Windows: 5 turns "Untitled" into "Unti", and 1 gives an
    // empty text.
    if (t.size() > static_cast<std::size_t>(max - 1)) t.resize(static_cast<std::size_t>(max - 1));
    return t;
}

void SimDesktop::SetWindowText(Hwnd window, const std::string& text) {
    SimWindow* w = Find(window);
    if (!w) return;
    w->title = text;
    // A frame showing a maximised document takes the text as its own title, as DefFrameProc
    // does; a document's new title shows in its frame's.
    for (SimWindow& c : w->children)
        if (c.framed) {
            c.frameTitle = text;
            MdiFrameTitle(c.handle);
        }
    if (IsMdiClient(w->parent)) MdiFrameTitle(w->parent);
}

bool SimDesktop::IsIconic(Hwnd window) {
    const SimWindow* w = Find(window);
    return w && w->minimized;
}

bool SimDesktop::IsZoomed(Hwnd window) {
    const SimWindow* w = Find(window);
    return w && w->maximized;
}

bool SimDesktop::GetWindowRect(Hwnd window, Rect& rect) {
    if (window == DESKTOP_WINDOW) {
        rect = {0, 0, screenWidth_, screenHeight_};
        return true;
    }
    const SimWindow* w = Find(window);
    if (!w) return false;
    // For an icon this is the icon's place, since SetState writes it into rect.
    rect = w->rect;
    return true;
}

bool SimDesktop::ShowWindow(Hwnd window, int command) {
    Record("ShowWindow " + std::to_string(window) + " " + std::to_string(command));
    if (Tracing()) {
        TraceEvent e = TraceOf("show");
        AddWindowField(e, window);
        e.Number("show", command);
        Trace(e);
    }
    return ApplyShow(window, command);
}

int SimDesktop::GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return screenWidth_;
    case SM_CYSCREEN:
        return screenHeight_;
    case SM_CYCAPTION:
        return 20;
    default:
        return 0;
    }
}

std::int16_t SimDesktop::GetKeyState(int virtualKey) {
    if (virtualKey == VK_CANCEL)
        // The count of presses: its low bit toggles as the real state does, and two quick
        // presses still read as a change.
        return static_cast<std::int16_t>(breakPresses_.load(std::memory_order_relaxed));
    if (virtualKey < 0 || virtualKey >= 256) return 0;
    std::uint8_t key = keys_[virtualKey];
    // A held key gives a negative number, as in Windows: 0x81 becomes 0xFF81, which is -127, while
    // 0x01 gives 1.
    return static_cast<std::int16_t>((key & 0x80 ? 0xFF80 : 0) | (key & 1));
}

bool SimDesktop::SetActiveWindow(Hwnd window) {
    Record("SetActiveWindow " + std::to_string(window));
    if (Tracing()) {
        TraceEvent e = TraceOf("activate");
        AddWindowField(e, window);
        Trace(e);
    }
    if (!Find(window)) return false;
    ActivateWindow(window, true);
    return true;
}

Hwnd SimDesktop::SetFocus(Hwnd window) {
    Record("SetFocus " + std::to_string(window));
    if (Tracing()) {
        TraceEvent e = TraceOf("focus");
        AddWindowField(e, window);
        if (const SimWindow* w = Find(window)) e.Text("class", w->className);
        Trace(e);
    }
    // Read before the activation below, which can move the focus itself.
    Hwnd previous = focus_;
    if (!window) {
        focus_ = 0;
        return previous;
    }
    if (!Find(window)) return 0;
    // Focusing a child makes its top-level window the active one.
    if (active_ != TopLevelOf(window)) ActivateWindow(window, true);
    // ActivateWindow may give the focus to the last focused child or the top-level window, so the
    // wanted window is set after it.
    MoveFocus(window);
    return previous;
}

} // namespace tavrin::sim
