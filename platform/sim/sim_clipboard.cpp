#include "platform/sim/sim_clipboard.h"

namespace tavrin::sim {

bool SimClipboard::OpenClipboard(Hwnd /*owner*/) {
    if (open) return false;
    open = true;
    return true;
}

void SimClipboard::CloseClipboard() {
    open = false;
}

bool SimClipboard::IsTextAvailable() {
    return text.has_value();
}

bool SimClipboard::GetText(std::string& out) {
    if (!text) return false;
    out = *text;
    return true;
}

bool SimClipboard::SetText(std::string_view value) {
    text = std::string(value);
    return true;
}

} // namespace tavrin::sim
