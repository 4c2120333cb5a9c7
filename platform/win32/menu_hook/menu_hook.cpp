// TVRMENU.DLL: a call-window-procedure hook that tavrin.exe sets on another program's thread
// for one query at a time. It only reads menus, and only for the window and process named in
// the query.
#include "platform/win32/menu_hook_abi.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>

using tavrin::win32::MenuQuery;

namespace {

// Runs in the thread that owns the window, while the sender waits. An asker of 1234 opens the
// block "TavrinMenuQuery.1234". If the block is missing, names another window or has a count
// outside 1 to 32, nothing is written and answered keeps the value the asker gave it.
void Answer(HWND window, DWORD asker) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%lu", tavrin::win32::kMenuQueryBlock,
                  static_cast<unsigned long>(asker));
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, name);
    if (!mapping) return;
    auto* query = static_cast<MenuQuery*>(
        MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(MenuQuery)));
    if (query) {
        int count = query->count;
        if (reinterpret_cast<HWND>(static_cast<UINT_PTR>(query->window)) == window && count >= 1 &&
            count <= tavrin::win32::kMenuQueryMaxPositions) {
            HMENU menu = GetMenu(window);
            bool found = menu != nullptr;
            // Every position but the last opens a pop-up: with count 3 and positions 2, 0, 3 it
            // takes the pop-up at 2, then the one at 0, and item 3 of that gives the id.
            for (int i = 0; found && i < count - 1; ++i) {
                menu = GetSubMenu(menu, query->positions[i]);
                found = menu != nullptr;
            }
            query->found = found ? 1 : 0;
            query->id = found ? GetMenuItemID(menu, query->positions[count - 1]) : 0xFFFFFFFFu;
            query->answered = 1;
        }
        UnmapViewOfFile(query);
    }
    CloseHandle(mapping);
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    MenuHookProc(int code, WPARAM wParam, LPARAM lParam) {
    // Windows gives the same number to every process that registers this string, so both sides
    // agree on it. Zero means failure.
    static const UINT query = RegisterWindowMessageA(tavrin::win32::kMenuQueryMessage);
    if (code == HC_ACTION && lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (query && message->message == query)
            Answer(message->hwnd, static_cast<DWORD>(message->wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
