// The input events the core makes on the simulated desktop (keys, mouse, hardware input,
// system service, ExitWindows): given to the sink as they happen, in order with the desktop's
// trace, and the most recent kept for tests.
#pragma once
#include <deque>
#include <utility>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_trace.h"

namespace tavrin::sim {

class SimEventLog {
  public:
    explicit SimEventLog(SimDesktop& desktop) : desktop_(desktop) {}

    static constexpr std::size_t HISTORY_LIMIT = 1000;

    void SetSink(TraceSink sink) { sink_ = std::move(sink); }
    TraceEvent Make(const char* kind) const { return TraceEvent{kind, desktop_.Elapsed(), {}}; }
    void Emit(TraceEvent event) {
        if (sink_) {
            desktop_.FlushTrace(); // the waits before it come first
            sink_(event);
        }
        if (history_.size() == HISTORY_LIMIT) history_.pop_front();
        history_.push_back(std::move(event));
    }
    const std::deque<TraceEvent>& History() const { return history_; }
    void Clear() { history_.clear(); }

  private:
    SimDesktop& desktop_;
    TraceSink sink_;
    std::deque<TraceEvent> history_;
};

} // namespace tavrin::sim
