// A simulated desktop: a tree of windows in Z order with the show states, activation and focus
// that Wine gives, the programs that own the windows and answer posted messages at the next
// yield, a virtual millisecond clock with scheduled events, keyboard state, message boxes and a
// log of what the core asked of it. Deterministic; tests drive and inspect it.
//
// Show states (ShowWindow): maximised is (-4, -4, cx + 4, cy + 4); minimised takes the first
// free icon slot k among its siblings, (160k, cy - 24, 160k + 160, cy) on the screen, and
// remembers whether it was maximised, so that SW_RESTORE and SW_SHOWNORMAL bring it back
// maximised; SW_HIDE, SW_SHOW, SW_SHOWNA and SW_SHOWNOACTIVATE change only the visibility.
// SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOW and SW_RESTORE activate a
// top-level window (raised to the top with the windows it owns, focus to its last focus child);
// the others leave the activation as it is, even for the active window being minimised. Hiding
// or destroying the active window activates its visible owner, else the first visible, enabled
// top-level window below it, else the first from the top.
//
// Geometry: MoveWindow sets a normal window's rectangle (its children move with it); a maximised
// window takes the rectangle and stays maximised, restoring to its old normal rectangle; a
// minimised window moves its icon, which keeps its 160x24 size. A child's position is relative
// to its parent's rectangle. ArrangeIconicWindows gives every minimised child of the window (of
// the desktop: every top-level window, hidden ones too) the icon slots 0, 1, ... in Z order.
//
// MDI (a child of class MDIClient): a WM_MDI* message sent is handled at once, one posted when
// the program next reads its queue. Tiling puts the visible documents
// that are not minimised side by side, floor(sqrt(n)) rows a column, the last column taking the
// rest; cascading steps them 22 pixels from the bottom of the Z order up, each the client's size
// less the steps. Both restore a maximised document first and, with icons, leave Wine's room for
// them at the client's foot (2 * 75 + 32 tiling, 75 + 32 cascading) and arrange them afterwards.
// A maximised document's frame lies outside the client, and the frame is titled
// "FRAME - [DOCUMENT]" meanwhile.
//
// Menus and commands: MenuItemId walks a window's menu tree; SendCommand hands WM_COMMAND to the
// program at once and then passes virtual time until a modal dialog it opened (its window
// disabled meanwhile) has closed.
//
// Time: only WaitForMessages moves the clock, by exactly its argument; events fall due when the
// clock reaches them and run before the wait returns. Posted messages and due events are
// handled at every yield (PeekMessage of any kind, WaitForMessages).
#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/sim_program.h"
#include "platform/sim/sim_trace.h"
#include "platform/sim/sim_window.h"
#include "platform/window_api.h"

namespace tavrin::sim {

struct SimBox {
    Hwnd owner = 0;
    std::string text;
    std::string caption;
    unsigned style = 0;
};

// The buttons of a box style, in order, as MessageBox results (IDOK...).
std::vector<int> BoxButtons(unsigned style);
// The button pressed by Enter: the default button, or the first when it names none.
int DefaultButton(unsigned style);
// "OK", "Cancel", ... for IDOK, IDCANCEL, ...
const char* ButtonWord(int id);
// IDOK... for a button word in any case, 0 if none.
int ButtonFromWord(const std::string& word);
// A handle as the events show it: "0x0104".
std::string HandleText(Hwnd window);

// A window as a program model opens it: hidden until shown, unless visible is set.
struct NewWindow {
    std::string title;
    std::string className;
    Rect rect;
    Hwnd parent = 0;
    Hwnd owner = 0;
    int id = 0;
    int program = 0;
    bool visible = false;
    bool enabled = true;
    int role = 0;
    const SimMenu* menu = nullptr;
};

class SimEventLog;

class SimDesktop : public WindowApi {
  public:
    SimDesktop();
    ~SimDesktop() override;
    SimDesktop(const SimDesktop&) = delete;
    SimDesktop& operator=(const SimDesktop&) = delete;

    // At most this many windows at once (children included): a script that opens programs
    // without end gets WinExec's "out of resources" instead of growing.
    static constexpr std::size_t WINDOW_LIMIT = 4096;
    // At most this many posted messages wait, all queues together; PostMessage fails beyond.
    static constexpr std::size_t QUEUE_LIMIT = 10000;
    static constexpr std::uint64_t DEFAULT_MAX_VIRTUAL_MS = 3600000;

    // Desktop set-up, for hosts and tests.
    // A plain top-level window (no program model) on top of the Z order, not activated.
    Hwnd AddWindow(const std::string& title, const std::string& className = "SimWindow",
                   Rect rect = {0, 0, 639, 479}, bool visible = true);
    Hwnd AddChild(Hwnd parent, const std::string& title, const std::string& className,
                  Rect rect = {}, int id = 0, bool visible = true);
    void RemoveWindow(Hwnd window) { DestroyWindow(window); }
    SimWindow* Find(Hwnd window);
    const SimWindow* Find(Hwnd window) const;
    // The top-level windows, topmost first; each holds its children.
    const std::vector<SimWindow>& Windows() const { return windows_; }
    std::size_t WindowCount() const { return windowCount_; }
    // Activates as SetActiveWindow does, without a log entry; 0: nothing active, no focus.
    void SetActive(Hwnd window);
    // Sets the focus and nothing else.
    void SetFocusWindow(Hwnd window) { focus_ = window; }
    void SetScreen(int width, int height);
    void SetNumTasks(int tasks) { tasks_ = tasks; }
    int NumTasks() const { return tasks_; }
    // The program's own main window: messages posted to it are logged and dropped.
    void SetMainWindow(Hwnd window) { main_ = window; }
    Hwnd MainWindow() const { return main_; }
    // Between these, windows opened or activated lie just below the main window (as programs
    // started before the interpreter do) and nothing is traced. startActive, when not 0, takes
    // the activation when the main window is next hidden while active, instead of the window
    // that the Z order gives.
    void BeginSetUp() { setUp_ = true; }
    void EndSetUp(Hwnd startActive = 0);
    // The first top-level window, topmost first, whose title begins with text (any case).
    Hwnd FindTitle(const std::string& text) const;

    // Keyboard: one 256-byte key-state table (bit 0x80 down, bit 0 toggled) behind
    // GetKeyState, shared with the simulated keyboard. A press toggles the key's low bit.
    void PressKey(int virtualKey);
    std::uint8_t* KeyTable() { return keys_; }
    const std::uint8_t* KeyTable() const { return keys_; }
    // Safe to call from a signal handler.
    void PressBreak() { breakPresses_.fetch_add(1, std::memory_order_relaxed); }

    // Message boxes go to the handler when one is set; else the queued answers are used in
    // order, then the default button.
    using BoxHandler = std::function<int(const SimBox&)>;
    void SetBoxHandler(BoxHandler handler) { boxHandler_ = std::move(handler); }
    void QueueAnswer(int id) { answers_.push_back(id); }
    // The most recent boxes and log entries, at most HISTORY_LIMIT of each, so that a long run
    // does not grow; hosts that need every box take them from the handler.
    static constexpr std::size_t HISTORY_LIMIT = 1000;
    const std::deque<SimBox>& Boxes() const { return boxes_; }

    // Called on every PeekMessage and WaitForMessages; tests use it to act "while the script
    // runs".
    std::function<void()> onPeek;

    const std::deque<std::string>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }
    void Record(std::string entry);

    // The virtual clock: GetTickCount's value, which starts at SetTicks (0 by default) and
    // wraps at 2^32, and the milliseconds waited since the desktop was made.
    std::uint32_t TickCount() const { return startTicks_ + static_cast<std::uint32_t>(elapsed_); }
    std::uint64_t Elapsed() const { return elapsed_; }
    void SetTicks(std::uint32_t ticks) {
        startTicks_ = ticks - static_cast<std::uint32_t>(elapsed_);
    }
    // When the clock has gone this far, Ctrl+Break is pressed once, so that a wait that never
    // ends breaks off the run.
    void SetMaxVirtualMs(std::uint64_t ms) { maxVirtualMs_ = ms; }
    // Runs action when the clock reaches ms (since the desktop was made), at the first yield
    // from then on. An event tied to a window is dropped with the window.
    void At(std::uint64_t ms, std::function<void()> action, Hwnd window = 0);
    std::size_t PendingEvents() const { return events_.size(); }

    // Programs.
    int AddProgram(std::unique_ptr<SimProgram> program);
    SimProgram* Program(int id);
    std::size_t ProgramCount() const { return programs_.size(); }
    // What programs do: open and destroy windows (a top-level window on top, just below the
    // main window during set-up; a child below its siblings, as a dialog's controls follow
    // each other), show them through the state machine, activate, bring a window to the top
    // of its siblings, move the focus, enable, queue a message, draw a caption. None of these
    // is a call of the core, so none is logged as one.
    Hwnd CreateWindow(const NewWindow& fresh);
    void DestroyWindow(Hwnd window);
    bool ApplyShow(Hwnd window, int command);
    // Puts a window in a state without showing or activating it (for set-up).
    void PlaceWindow(Hwnd window, bool minimized, bool maximized);
    void Activate(Hwnd window);
    void BringToTop(Hwnd window);
    void MoveFocus(Hwnd window);
    void EnableWindow(Hwnd window, bool enabled);
    // Places a window at a rectangle (its normal one too), its children moved along.
    void SetRect(Hwnd window, Rect rect) {
        if (SimWindow* w = Find(window)) PlaceRect(*w, rect);
    }
    // Queues the message for the window's program: false for no window or a full queue; a
    // message for the main window is logged and dropped.
    bool Post(const PostedMessage& message);
    void SetCaption(Hwnd window, bool active);
    // A key message typed into a window goes to its program first; false when the program left
    // it to the window.
    bool KeyToProgram(Hwnd window, unsigned message, std::uint32_t wParam);
    Hwnd TopLevelOf(Hwnd window) const;

    // Tracing: events go to the sink as they happen. Consecutive waits are folded into one
    // "wait" event, given before the next other event, the next message box or FlushTrace.
    void SetTraceSink(TraceSink sink) { trace_ = std::move(sink); }
    bool Tracing() const { return trace_ && !setUp_; }
    TraceEvent TraceOf(const char* kind) const { return TraceEvent{kind, elapsed_, {}}; }
    // Adds the "window" field: the window's title, or null for a handle that names none.
    void AddWindowField(TraceEvent& event, Hwnd window) const;
    void Trace(const TraceEvent& event);
    void FlushTrace();

    // A sound played by SimSystem, logged and traced here.
    void RecordSound(const char* name, unsigned flags);

    // WindowApi
    int MessageBox(Hwnd owner, const std::string& text, const std::string& caption,
                   unsigned style) override;
    Hwnd GetWindow(Hwnd window, unsigned relation) override;
    std::string GetWindowText(Hwnd window, int max) override;
    void SetWindowText(Hwnd window, const std::string& text) override;
    Hwnd GetActiveWindow() override { return active_; }
    Hwnd GetFocus() override { return focus_; }
    bool IsIconic(Hwnd window) override;
    bool IsZoomed(Hwnd window) override;
    bool GetWindowRect(Hwnd window, Rect& rect) override;
    bool ShowWindow(Hwnd window, int command) override;
    int GetSystemMetrics(int index) override;
    std::int16_t GetKeyState(int virtualKey) override;
    const std::atomic<unsigned>* BreakPresses() const override { return &breakPresses_; }
    bool IsWindow(Hwnd window) override {
        return window == DESKTOP_WINDOW || Find(window) != nullptr;
    }
    bool SetActiveWindow(Hwnd window) override;
    Hwnd SetFocus(Hwnd window) override;
    bool PostMessage(Hwnd window, unsigned message, std::uintptr_t wParam,
                     std::intptr_t lParam) override;
    bool FlashWindow(Hwnd window, bool invert) override;
    bool MessageBeep(unsigned type) override;
    void PeekMessage(Hwnd window, PeekKind kind) override;
    void WaitForMessages(unsigned ms) override;
    bool MoveWindow(Hwnd window, int x, int y, int width, int height) override;
    std::string GetClassName(Hwnd window, int max) override;
    Hwnd GetDesktopWindow() override { return DESKTOP_WINDOW; }
    unsigned ArrangeIconicWindows(Hwnd window) override;
    std::intptr_t SendMessage(Hwnd window, unsigned message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
    bool MenuItemId(Hwnd window, const int* positions, int count, std::uint32_t& id) override;
    bool SendCommand(Hwnd window, unsigned id, const std::function<bool()>& broken) override;
    Hwnd CreateUserWindow(int x, int y, int width, int height, Hwnd owner) override;
    bool DestroyOwnWindow(Hwnd window) override;

    // User windows: the script's own top-level windows, plain ones (DefWindowProc's rules) of
    // class MarvaneBClass marked with this role. Their owner is the main window, another user
    // window or none. Their creation and destruction go to the event log when one is set.
    static constexpr int USER_WINDOW_ROLE = -1;
    bool IsUserWindow(Hwnd window) const;
    void SetEventLog(SimEventLog* events) { eventLog_ = events; }

    // The desktop window: below the first handle ever given, so it names no window of the list.
    static constexpr Hwnd DESKTOP_WINDOW = 0x10;
    // How long SendCommand waits at a time while the command's modal dialog is up.
    static constexpr unsigned COMMAND_POLL_MS = 20;

    // MDI, for the programs: whether the window is an MDI client; a WM_MDI* message to one,
    // carried out (the answer of WM_MDIGETACTIVE, else 0); a document made the active one, on top
    // of its siblings and focused when its frame is active (a maximised one before it hands its
    // state on, as MDI does).
    bool IsMdiClient(Hwnd window) const;
    std::intptr_t MdiMessage(const PostedMessage& message);
    void MdiActivate(Hwnd client, Hwnd document);

  private:
    struct Event {
        std::function<void()> action;
        Hwnd window = 0;
    };

    std::vector<SimWindow>* SiblingsOf(Hwnd window);
    const std::vector<SimWindow>* SiblingsOf(Hwnd window) const;
    bool Within(Hwnd window, Hwnd ancestor) const;
    void Raise(Hwnd window);
    void ActivateWindow(Hwnd window, bool raise);
    void Deactivate();
    Hwnd PickOther(Hwnd leaving);
    void SetState(SimWindow& w, int command);
    int FreeIconSlot(const std::vector<SimWindow>& siblings, Hwnd except) const;
    Rect IconRect(const SimWindow& w, int slot) const;
    Rect MaximizedRect(const SimWindow& w) const;
    // Sets a window's rectangle as the program places it (normal rectangle too), its children
    // moved along.
    void PlaceRect(SimWindow& w, Rect rect);
    unsigned ArrangeIcons(std::vector<SimWindow>& list);
    void MdiShow(SimWindow& client, Hwnd document, int command);
    // After a document of an MDI client changed its state: the activation moved on from an
    // active one minimised, the frame's title.
    void MdiShown(Hwnd document);
    void MdiFrameTitle(Hwnd client);
    void MdiTile(SimWindow& client);
    void MdiCascade(SimWindow& client);
    void TraceMdi(const SimWindow& client, const char* action, Hwnd document, long long count);
    void Forget(const SimWindow& w);
    void ReportUserWindowGone(Hwnd window);
    void Reap();
    void Yield();
    void RunDueEvents();
    void DeliverPosted();
    void AdvanceTo(std::uint64_t ms);
    // Runs a program's handler; programs that end meanwhile are dropped afterwards.
    void CallProgram(int id, const std::function<void(SimProgram&)>& call);

    std::vector<SimWindow> windows_; // Z order, topmost first
    std::size_t windowCount_ = 0;
    Hwnd nextHandle_ = 0x100;
    Hwnd active_ = 0;
    Hwnd focus_ = 0;
    Hwnd main_ = 0;
    Hwnd startActive_ = 0;
    bool setUp_ = false;
    int screenWidth_ = 1024;
    int screenHeight_ = 768;
    int tasks_ = 1;
    std::uint8_t keys_[256] = {};
    std::atomic<unsigned> breakPresses_{0};
    BoxHandler boxHandler_;
    std::deque<int> answers_;
    std::deque<SimBox> boxes_;
    std::deque<std::string> log_;

    std::map<int, std::unique_ptr<SimProgram>> programs_;
    int nextProgram_ = 1;
    int programDepth_ = 0;
    std::size_t pending_ = 0; // posted messages waiting in all queues

    std::uint32_t startTicks_ = 0;
    std::uint64_t elapsed_ = 0;
    std::uint64_t maxVirtualMs_ = DEFAULT_MAX_VIRTUAL_MS;
    bool guardPressed_ = false;
    std::multimap<std::uint64_t, Event> events_;

    TraceSink trace_;
    SimEventLog* eventLog_ = nullptr;
    bool waitPending_ = false;
    std::uint64_t waitStart_ = 0;
    std::uint64_t waited_ = 0;
};

} // namespace tavrin::sim
