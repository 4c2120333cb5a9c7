// Where the program's own files lie and where its dialogs go, for every part of the Windows
// program.
#pragma once
#include "platform/win32/win32.h"

#include <string>

namespace tavrin::win32 {

// The folder of tavrin.exe with its final backslash, or empty when it cannot be had. Files
// that ship with the program are looked for there only.
inline std::string ProgramFolder() {
    char path[MAX_PATH + 1];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    if (n == 0 || n >= sizeof path) return {};
    std::string folder(path, n);
    std::size_t cut = folder.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
}

// x = (screen width - width) / 2 and y likewise, moved without repainting.
inline void CentreOnScreen(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOREDRAW | SWP_NOSIZE | SWP_NOZORDER);
}

} // namespace tavrin::win32
