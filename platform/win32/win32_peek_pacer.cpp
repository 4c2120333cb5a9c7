#include "platform/win32/win32_peek_pacer.h"

namespace tavrin::win32 {

namespace {

// Often enough that our windows answer at once and Wine never takes them for hung; seldom
// enough that the peek's server round trip is lost among the lines run meanwhile.
constexpr DWORD kPeekIntervalMs = 10;

} // namespace

PeekPacer::~PeekPacer() {
    if (thread_) {
        SetEvent(stop_);
        WaitForSingleObject(thread_, 1000);
        CloseHandle(thread_);
    }
    if (wake_) CloseHandle(wake_);
    if (stop_) CloseHandle(stop_);
}

bool PeekPacer::Start() {
    wake_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (wake_ && stop_) thread_ = CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr);
    failed_ = thread_ == nullptr;
    return !failed_;
}

void PeekPacer::Peeked() {
    if (failed_) return;
    // Already timing: a waiting loop's poll came in between.
    if (state_.exchange(kTiming, std::memory_order_acq_rel) == kTiming) return;
    if (!thread_ && !Start()) {
        state_.store(kDue, std::memory_order_release);
        return;
    }
    SetEvent(wake_);
}

DWORD WINAPI PeekPacer::ThreadMain(LPVOID self) {
    static_cast<PeekPacer*>(self)->Run();
    return 0;
}

void PeekPacer::Run() {
    HANDLE events[2] = {stop_, wake_};
    while (WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        if (WaitForSingleObject(stop_, kPeekIntervalMs) != WAIT_TIMEOUT) return;
        state_.store(kDue, std::memory_order_release);
    }
}

} // namespace tavrin::win32
