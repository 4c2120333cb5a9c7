// The clipboard's text, as GETCLIPBOARD and SETCLIPBOARD use it.
#pragma once
#include <string>
#include <string_view>

#include "platform/types.h"

namespace tavrin {

class ClipboardApi {
  public:
    virtual ~ClipboardApi() = default;

    // False while another program holds it open. The commands try again for a bounded time
    // themselves, so a host answers at once.
    virtual bool OpenClipboard(Hwnd owner) = 0;
    virtual void CloseClipboard() = 0;
    // CF_TEXT or CF_OEMTEXT is on the clipboard (also when made from Unicode text).
    virtual bool IsTextAvailable() = 0;
    // The CF_TEXT text up to its NUL; false when there is none.
    virtual bool GetText(std::string& text) = 0;
    // Empties the clipboard and puts text there as CF_TEXT in a block of exactly its size (and
    // its NUL). False when the block could not be had; the clipboard is then as it was.
    virtual bool SetText(std::string_view text) = 0;
};

} // namespace tavrin
