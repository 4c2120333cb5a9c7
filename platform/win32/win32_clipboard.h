// The clipboard's text on Win32.
#pragma once
#include "platform/win32/win32.h"

#include "platform/clipboard_api.h"

namespace tavrin::win32 {

// GetText and SetText need a successful OpenClipboard before them and CloseClipboard after;
// IsTextAvailable works without opening.
class Win32Clipboard : public ClipboardApi {
  public:
    bool OpenClipboard(Hwnd owner) override;
    void CloseClipboard() override;
    bool IsTextAvailable() override;
    bool GetText(std::string& text) override;
    bool SetText(std::string_view text) override;
};

} // namespace tavrin::win32
