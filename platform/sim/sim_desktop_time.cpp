// The simulated desktop's programs, queues, clock, events and trace.
#include <algorithm>

#include "platform/sim/sim_desktop.h"

namespace tavrin::sim {

// Ended programs are swept here only outside any handler; inside one, the sweep could free the
// program whose code is still running. Ids count up from nextProgram_ and are not reused, so a
// window's stale id finds nothing.
int SimDesktop::AddProgram(std::unique_ptr<SimProgram> program) {
    if (!programDepth_) Reap();
    int id = nextProgram_++;
    programs_.emplace(id, std::move(program));
    return id;
}

SimProgram* SimDesktop::Program(int id) {
    auto it = programs_.find(id);
    return it == programs_.end() ? nullptr : it->second.get();
}

// programDepth_ counts nested handler calls. A handler may reach another program through the
// desktop, so ended programs are erased only once the outermost call returns; until then each
// object on the call stack stays alive. An unknown id is ignored.
void SimDesktop::CallProgram(int id, const std::function<void(SimProgram&)>& call) {
    auto it = programs_.find(id);
    if (it == programs_.end()) return;
    ++programDepth_;
    call(*it->second);
    --programDepth_;
    if (!programDepth_) Reap();
}

// A window with program 0 has no model to ask, so the key is left to the window at once.
bool SimDesktop::KeyToProgram(Hwnd window, unsigned message, std::uint32_t wParam) {
    const SimWindow* w = Find(window);
    if (!w || !w->program) return false;
    bool used = false;
    CallProgram(w->program, [&](SimProgram& p) { used = p.OnKey(*this, window, message, wParam); });
    return used;
}

void SimDesktop::Reap() {
    for (auto it = programs_.begin(); it != programs_.end();) {
        if (it->first && it->second->ended) {
            // Messages still queued go with the program, so they must leave pending_ too;
            // otherwise the total would creep towards QUEUE_LIMIT and keep Yield from returning
            // early.
            pending_ -= it->second->queue.size();
            it = programs_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SimDesktop::Post(const PostedMessage& message) {
    const SimWindow* w = Find(message.window);
    if (!w) return false;
    // Tested before the limit, so such a post succeeds even when the queues are full.
    if (Within(message.window, main_)) {
        // The interpreter's own queue: nothing reads it while a script runs.
        Record("Ignored " + std::to_string(message.message) + " for the main window");
        return true;
    }
    SimProgram* p = Program(w->program);
    if (!p || pending_ >= QUEUE_LIMIT) return false;
    p->queue.push_back(message);
    ++pending_;
    return true;
}

// Logged and traced before the attempt, so a refused post shows up as well.
bool SimDesktop::PostMessage(Hwnd window, unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam) {
    Record("PostMessage " + std::to_string(window) + " " + std::to_string(message) + " " +
           std::to_string(wParam) + " " + std::to_string(lParam));
    if (Tracing()) {
        TraceEvent e = TraceOf("post");
        AddWindowField(e, window);
        e.Hex("message", message)
            .Hex("wParam", static_cast<long long>(wParam))
            .Number("lParam", lParam);
        Trace(e);
    }
    return Post({window, message, wParam, lParam});
}

void SimDesktop::DeliverPosted() {
    // Starting at -1 lets upper_bound find id 0 too. Looking up the next id afresh, instead of
    // keeping an iterator, survives handlers that add programs or cause them to be erased.
    if (!pending_) return;
    // Only what waits now: a message posted while these are handled waits for the next yield.
    for (int id = -1;;) {
        auto it = programs_.upper_bound(id);
        if (it == programs_.end()) break;
        id = it->first;
        // With 2 messages waiting, n is 2, and a third that the program posts to itself stays
        // queued.
        std::size_t n = it->second->queue.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Looked up for each message, since the previous handler may have ended the program or
            // drained the queue through a nested yield.
            SimProgram* p = Program(id);
            if (!p || p->queue.empty()) break;
            PostedMessage m = p->queue.front();
            p->queue.pop_front();
            // Counted off before the handler runs, so that Reap subtracts only what is still
            // queued. A message whose window has gone is dropped after this.
            --pending_;
            if (!Find(m.window)) continue;
            CallProgram(id, [&](SimProgram& program) { program.OnMessage(*this, m); });
        }
    }
}

bool SimDesktop::FlashWindow(Hwnd window, bool invert) {
    Record("FlashWindow " + std::to_string(window) + " " + (invert ? "1" : "0"));
    if (Tracing()) {
        TraceEvent e = TraceOf("flash");
        AddWindowField(e, window);
        e.Bool("invert", invert);
        Trace(e);
    }
    const SimWindow* w = Find(window);
    if (!w) return false;
    bool before = w->captionActive;
    bool active = TopLevelOf(window) == active_;
    // The caption follows from the activation, not from its present look: repeating an inverted
    // flash changes nothing more, and invert false restores the normal caption.
    SetCaption(window, invert ? !active : active);
    return before;
}

bool SimDesktop::MessageBeep(unsigned type) {
    Record("MessageBeep " + std::to_string(type));
    if (Tracing()) {
        TraceEvent e = TraceOf("beep");
        e.Number("type", type);
        Trace(e);
    }
    return true;
}

void SimDesktop::RecordSound(const char* name, unsigned flags) {
    Record(std::string("SndPlaySound ") + (name ? "\"" + std::string(name) + "\"" : "NULL") + " " +
           std::to_string(flags));
    if (Tracing()) {
        TraceEvent e = TraceOf("sound");
        if (name)
            e.Text("sound", name);
        else
            e.Null("sound");
        e.Hex("flags", flags);
        Trace(e);
    }
}

int SimDesktop::MessageBox(Hwnd owner, const std::string& text, const std::string& caption,
                           unsigned style) {
    // The wait so far must reach the sink before the handler shows the box.
    FlushTrace();
    SimBox box{owner, text, caption, style};
    if (boxes_.size() == HISTORY_LIMIT) boxes_.pop_front();
    boxes_.push_back(box);
    Record("MessageBox \"" + caption + "\" style " + std::to_string(style));
    if (boxHandler_) return boxHandler_(box);
    if (!answers_.empty()) {
        int id = answers_.front();
        answers_.pop_front();
        return id;
    }
    return DefaultButton(style);
}

// Time.

void SimDesktop::At(std::uint64_t ms, std::function<void()> action, Hwnd window) {
    // The multimap keeps insertion order for equal times, so events set for the same millisecond
    // run in the order they were added. A time already past falls due at the next yield.
    events_.emplace(ms, Event{std::move(action), window});
}

void SimDesktop::RunDueEvents() {
    while (!events_.empty() && events_.begin()->first <= elapsed_) {
        // Taken out of the map before it runs, so the action can add or drop events without
        // disturbing itself. One it adds that is already due runs in this same loop.
        auto node = events_.extract(events_.begin());
        node.mapped().action();
    }
}

void SimDesktop::Yield() {
    if (!pending_ && (events_.empty() || events_.begin()->first > elapsed_)) return;
    // Events go first, so a message posted by a due event is delivered in this same yield.
    RunDueEvents();
    DeliverPosted();
}

// The clock never goes back. A traced event ends the folded wait, so the next advance opens a new
// one: 20 ms and then 30 ms from 100 give one wait at 100 of 50, unless something is traced
// between them.
void SimDesktop::AdvanceTo(std::uint64_t ms) {
    if (ms <= elapsed_) return;
    if (Tracing() && !waitPending_) {
        waitPending_ = true;
        waitStart_ = elapsed_;
        waited_ = 0;
    }
    if (waitPending_) waited_ += ms - elapsed_;
    elapsed_ = ms;
}

void SimDesktop::PeekMessage(Hwnd, PeekKind) {
    // Messages for the main window are dropped when posted, so the removing peek finds none.
    Yield();
    if (onPeek) onPeek();
}

void SimDesktop::WaitForMessages(unsigned ms) {
    if (Tracing() && !waitPending_) {
        waitPending_ = true;
        waitStart_ = elapsed_;
        waited_ = 0;
    }
    Yield();
    if (onPeek) onPeek();
    // Taken after the yield and onPeek, so that time they pass themselves does not shorten this
    // wait.
    const std::uint64_t target = elapsed_ + ms;
    // Stop at every event and at the guard on the way, so that each runs at its own time.
    for (;;) {
        // target + 1 means no stop is left. From 100 with ms 50, target is 150: an event at 120
        // makes stop 120 and runs there, then stop is 151 and the loop ends. An event at exactly
        // 150 still runs inside the loop.
        std::uint64_t stop = target + 1;
        if (!events_.empty()) stop = std::min(stop, events_.begin()->first);
        if (!guardPressed_) stop = std::min(stop, maxVirtualMs_);
        if (stop > target) break;
        AdvanceTo(stop);
        if (!guardPressed_ && elapsed_ >= maxVirtualMs_) {
            // Once set, the limit no longer counts as a stop; without this the loop would halt at
            // it forever.
            guardPressed_ = true;
            Record("Guard: Ctrl+Break after " + std::to_string(elapsed_) + " virtual ms");
            if (Tracing()) Trace(TraceOf("guard"));
            PressBreak();
        }
        RunDueEvents();
        DeliverPosted();
    }
    AdvanceTo(target);
    // Handles what was posted during the last stop's delivery.
    Yield();
}

// Trace.

void SimDesktop::AddWindowField(TraceEvent& event, Hwnd window) const {
    if (const SimWindow* w = Find(window))
        event.Text("window", w->title);
    else
        event.Null("window");
}

void SimDesktop::Trace(const TraceEvent& event) {
    if (!Tracing()) return;
    FlushTrace();
    trace_(event);
}

// The event carries the time the wait began, not the present one. It tests the sink alone, so a
// wait folded before set-up began is still given during it.
void SimDesktop::FlushTrace() {
    if (!waitPending_) return;
    waitPending_ = false;
    if (!trace_) return;
    TraceEvent e{"wait", waitStart_, {}};
    e.Number("waited", static_cast<long long>(waited_));
    trace_(e);
}

} // namespace tavrin::sim
