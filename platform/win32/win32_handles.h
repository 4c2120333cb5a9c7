// Window handles between the core's 32-bit Hwnd and Win32's HWND.
#pragma once
#include "platform/win32/win32.h"

#include <cstdint>

#include "platform/types.h"

namespace tavrin::win32 {

// Win32 window handles carry 32 significant bits; 64-bit programs see them sign-extended.
inline HWND ToHwnd(Hwnd window) {
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(window)));
}

inline Hwnd FromHwnd(HWND window) {
    return static_cast<Hwnd>(reinterpret_cast<std::uintptr_t>(window));
}

// A window of this process: one that may own our boxes and windows.
inline bool OwnedByUs(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
}

} // namespace tavrin::win32
