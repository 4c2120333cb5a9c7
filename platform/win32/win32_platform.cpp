#include "platform/win32/win32_platform.h"

namespace tavrin::win32 {

namespace {
constexpr const char* kInstanceMutex = "Tavrin.SingleInstance";
} // namespace

// Win32 gives every program a null previous instance, so the first copy holds a named mutex.
bool AnotherInstanceRuns() {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kInstanceMutex); // held until the process ends
    DWORD error = GetLastError();
    return mutex ? error == ERROR_ALREADY_EXISTS : error == ERROR_ACCESS_DENIED;
}

} // namespace tavrin::win32
