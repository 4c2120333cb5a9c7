// When the run loop's once-a-line peek really reaches the message queue.
#pragma once
#include "platform/win32/win32.h"

#include <atomic>

namespace tavrin::win32 {

// A thread of its own marks a peek due a fixed time after the last one, so that asking costs
// one memory read and no call. A clock read once a line would cost more than many a line: under
// Wine QueryPerformanceCounter is a system call, and GetTickCount, cheap, moves in steps of about
// 16 ms. The thread sleeps in between and waits idle while nothing peeks.
class PeekPacer {
  public:
    PeekPacer() = default;
    PeekPacer(const PeekPacer&) = delete;
    PeekPacer& operator=(const PeekPacer&) = delete;
    ~PeekPacer();

    bool Due() const { return state_.load(std::memory_order_acquire) == kDue; }
    // Called after every real peek: the next one is due an interval from now.
    void Peeked();

  private:
    enum : int { kDue, kTiming };

    bool Start();
    static DWORD WINAPI ThreadMain(LPVOID self);
    void Run();

    std::atomic<int> state_{kDue};
    HANDLE thread_ = nullptr;
    HANDLE wake_ = nullptr; // auto-reset: start timing
    HANDLE stop_ = nullptr; // manual reset
    bool failed_ = false;   // no thread: every peek is due
};

} // namespace tavrin::win32
