#include "platform/win32/win32_clipboard.h"

#include <cstring>

#include "platform/win32/win32_handles.h"

namespace tavrin::win32 {

// The command asks again for a bounded time; each call answers at once.
bool Win32Clipboard::OpenClipboard(Hwnd owner) {
    return ::OpenClipboard(ToHwnd(owner)) != FALSE;
}

void Win32Clipboard::CloseClipboard() {
    ::CloseClipboard();
}

bool Win32Clipboard::IsTextAvailable() {
    return IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_OEMTEXT);
}

bool Win32Clipboard::GetText(std::string& text) {
    HANDLE data = GetClipboardData(CF_TEXT);
    if (!data) return false;
    const char* bytes = static_cast<const char*>(GlobalLock(data));
    if (!bytes) return false;
    // Another program's block need not hold a NUL: read no further than the block goes.
    std::size_t size = GlobalSize(data);
    const void* end = std::memchr(bytes, '\0', size);
    text.assign(bytes, end ? static_cast<const char*>(end) - bytes : size);
    GlobalUnlock(data);
    return true;
}

// The block is had first, so that a failure leaves the clipboard as it was; emptying it makes
// every other format of the old contents go too (Unicode readers would see the old text), and
// the block holds exactly the text, nothing of our memory besides.
bool Win32Clipboard::SetText(std::string_view text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!block) return false;
    char* bytes = static_cast<char*>(GlobalLock(block));
    if (!bytes) {
        GlobalFree(block);
        return false;
    }
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = '\0';
    GlobalUnlock(block);
    EmptyClipboard();
    if (!SetClipboardData(CF_TEXT, block)) {
        GlobalFree(block);
        return false;
    }
    return true;
}

} // namespace tavrin::win32
