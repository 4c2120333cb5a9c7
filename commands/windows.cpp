#include "commands/windows.h"

#include <cstring>
#include <string>

#include "interp/ansi.h"
#include "platform/platform.h"

namespace tavrin {

namespace {
// Only this many characters of a window's title are read.
constexpr int kTitleBuffer = 64;
} // namespace

Hwnd LookupWindowByTitle(const char* text) {
    WindowApi& w = *Os().windows;
    std::size_t n = std::strlen(text);
    std::string_view search(text, n);
    if (n > kTitleBuffer - 1) n = kTitleBuffer - 1;
    for (Hwnd h = w.GetWindow(Os().editor->MainWindow(), GW_HWNDFIRST); h;
         h = w.GetWindow(h, GW_HWNDNEXT)) {
        std::string title = w.GetWindowText(h, kTitleBuffer);
        if (title.size() > n) title.resize(n);
        if (EqualIgnoreCase(title, search)) return h;
    }
    return 0;
}

} // namespace tavrin
