// The simulated clipboard: one text, or none.
#pragma once
#include <optional>
#include <string>

#include "platform/clipboard_api.h"

namespace tavrin::sim {

class SimClipboard : public ClipboardApi {
  public:
    bool OpenClipboard(Hwnd owner) override;
    void CloseClipboard() override;
    bool IsTextAvailable() override;
    bool GetText(std::string& text) override;
    bool SetText(std::string_view text) override;

    std::optional<std::string> text;
    bool open = false;
};

} // namespace tavrin::sim
