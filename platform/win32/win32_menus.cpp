// CHOOSEMENU's half on Win32: reading an item of a window's menu bar and sending its command.
// Windows reads another program's menus directly; Wine gives a handle that every further call
// refuses, so there the walk is done inside the program by TVRMENU.DLL (menu_hook_abi.h).
#include <cstdio>
#include <string>

#include "platform/win32/menu_hook_abi.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_places.h"
#include "platform/win32/win32_windows.h"

namespace tavrin::win32 {

namespace {

// How long a program may take to answer the query; a hung one costs at most this.
constexpr UINT kQueryMs = 2000;
// How long one wait of SendCommand lasts between break tests.
constexpr DWORD kCommandPollMs = 20;

bool WalkMenu(HMENU menu, const int* positions, int count, std::uint32_t& id) {
    for (int i = 0; menu && i < count - 1; ++i)
        menu = GetSubMenu(menu, positions[i]);
    if (!menu) return false;
    id = GetMenuItemID(menu, positions[count - 1]);
    return true;
}

class MenuHook {
  public:
    // Loaded once, by full path: a TVRMENU.DLL elsewhere on the search path is never used.
    bool Ready() {
        if (tried_) return proc_ != nullptr && query_ != nullptr;
        tried_ = true;
        std::string folder = ProgramFolder();
        if (folder.empty()) return false;
        dll_ = LoadLibraryA((folder + kMenuHookDll).c_str());
        if (!dll_) return false;
        proc_ = reinterpret_cast<HOOKPROC>(
            reinterpret_cast<void*>(GetProcAddress(dll_, kMenuHookProc)));
        message_ = RegisterWindowMessageA(kMenuQueryMessage);
        char name[64];
        std::snprintf(name, sizeof name, "%s%lu", kMenuQueryBlock,
                      static_cast<unsigned long>(GetCurrentProcessId()));
        mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(MenuQuery), name);
        if (mapping_)
            query_ = static_cast<MenuQuery*>(
                MapViewOfFile(mapping_, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(MenuQuery)));
        return proc_ != nullptr && query_ != nullptr && message_ != 0;
    }

    // False when the program could not be asked; else found tells whether the walk got there.
    bool Ask(HWND window, const int* positions, int count, bool& found, std::uint32_t& id) {
        if (!Ready() || count < 1 || count > kMenuQueryMaxPositions) return false;
        DWORD thread = GetWindowThreadProcessId(window, nullptr);
        if (!thread) return false;
        *query_ = MenuQuery{};
        query_->window = static_cast<std::uint64_t>(reinterpret_cast<UINT_PTR>(window));
        query_->count = count;
        for (int i = 0; i < count; ++i)
            query_->positions[i] = positions[i];
        HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, proc_, dll_, thread);
        if (!hook) return false;
        DWORD_PTR result = 0;
        SendMessageTimeoutA(window, message_, GetCurrentProcessId(), 0, SMTO_ABORTIFHUNG, kQueryMs,
                            &result);
        UnhookWindowsHookEx(hook);
        if (!query_->answered) return false;
        found = query_->found != 0;
        id = query_->id;
        return true;
    }

  private:
    bool tried_ = false;
    HMODULE dll_ = nullptr;
    HOOKPROC proc_ = nullptr;
    UINT message_ = 0;
    HANDLE mapping_ = nullptr;
    MenuQuery* query_ = nullptr;
};

MenuHook g_hook;

// SendMessageCallback's answers, told apart by a number of their own: an answer that comes
// after the wait was broken off belongs to no waiting command.
ULONG_PTR g_commandsSent = 0;
ULONG_PTR g_commandAnswered = 0;

void CALLBACK CommandAnswered(HWND, UINT, ULONG_PTR sent, LRESULT) {
    g_commandAnswered = sent;
}

} // namespace

bool Win32Windows::MenuItemId(Hwnd window, const int* positions, int count, std::uint32_t& id) {
    HWND w = ToHwnd(window);
    if (!window || count < 1 || !::IsWindow(w)) return false;
    HMENU menu = GetMenu(w);
    if (!menu) return false;
    if (GetMenuItemCount(menu) >= 0) return WalkMenu(menu, positions, count, id);
    bool found = false;
    if (!g_hook.Ask(w, positions, count, found, id)) return false;
    return found;
}

// The command is sent with a callback instead of waiting in SendMessage, so that the wait can
// be broken off: a modal dialog nobody closes, or a hung program, would hold the script for
// ever.
bool Win32Windows::SendCommand(Hwnd window, unsigned id, const std::function<bool()>& broken) {
    HWND w = ToHwnd(window);
    if (!window || !::IsWindow(w)) return false;
    WPARAM command = MAKEWPARAM(static_cast<WORD>(id), 0);
    if (GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId()) {
        SendMessageA(w, WM_COMMAND, command, 0);
        return true;
    }
    ULONG_PTR sent = ++g_commandsSent;
    if (!SendMessageCallbackA(w, WM_COMMAND, command, 0, CommandAnswered, sent)) return false;
    MSG msg;
    for (;;) {
        // The answer is taken when the queue is looked at.
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        if (g_commandAnswered == sent || !::IsWindow(w)) return true;
        if (broken && broken()) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kCommandPollMs, QS_ALLINPUT);
    }
}

} // namespace tavrin::win32
