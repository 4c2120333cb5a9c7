// GETCLIPBOARD and SETCLIPBOARD: text between the clipboard and the string array, a line to an
// element.
#include <cstdint>
#include <string>
#include <string_view>

#include "commands/clipboard.h"
#include "commands/handlers.h"
#include "interp/command_table.h"
#include "interp/run_state.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

constexpr std::int16_t kElement = VAR_STRING | VAR_ELEMENT;
// Clipboard viewers and managers open the clipboard for a moment after every change, so a
// busy clipboard is tried again for a short, bounded time before it counts as busy.
constexpr std::uint32_t kBusyWaitMs = 100;
constexpr unsigned kRetryMs = 10;

bool OpenWithin(ClipboardApi& clipboard, std::uint32_t ms) {
    Hwnd owner = Os().editor->MainWindow();
    SystemApi& s = *Os().system;
    const std::uint32_t start = s.GetTickCount();
    for (;;) {
        if (clipboard.OpenClipboard(owner)) return true;
        std::uint32_t elapsed = s.GetTickCount() - start;
        if (elapsed >= ms) return false;
        std::uint32_t left = ms - elapsed;
        Os().windows->WaitForMessages(left < kRetryMs ? left : kRetryMs);
    }
}

} // namespace

ClipboardRange ReadClipboardRange(const ParsedLine& line, StatusCode& status) {
    ClipboardRange range;
    status = ERR_INVALID_PARAMETER;
    if (line.kind[0] != PARAM_INTEGER) return range;
    if (line.count > 1 && line.kind[1] != PARAM_INTEGER) return range;
    // Indexes are taken as they are: a first index outside the array is refused, a last one
    // beyond it stops at its end.
    int first = static_cast<std::int16_t>(line.value[0]);
    int last = line.count > 1 ? static_cast<std::int16_t>(line.value[1]) : ARRAY_ELEMENTS - 1;
    if (first < 0 || first >= ARRAY_ELEMENTS) return range;
    range.first = first;
    range.last = last < ARRAY_ELEMENTS ? last : ARRAY_ELEMENTS - 1;
    status = STATUS_OK;
    return range;
}

std::size_t NextClipboardLine(std::string_view text, std::size_t pos, std::string& line) {
    line.clear();
    while (pos < text.size()) {
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') return pos + 2;
        line += text[pos++];
        // A full element: a line end right after it ends the line, anything else goes on in
        // the next element, so that no character is lost.
        if (line.size() == static_cast<std::size_t>(STORED_TEXT_MAX)) {
            if (pos + 1 < text.size() && text[pos] == '\r' && text[pos + 1] == '\n') pos += 2;
            return pos;
        }
    }
    return pos;
}

StatusCode ClipboardCommand(ParsedLine& line) {
    ClipboardApi* clipboard = Os().clipboard;
    if (!clipboard) return ERR_COMMAND_UNAVAILABLE;
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    StatusCode status = STATUS_OK;
    ClipboardRange range = ReadClipboardRange(line, status);
    if (status != STATUS_OK) return status;

    g_lineCounter = 0;
    if (!OpenWithin(*clipboard, kBusyWaitMs)) return STATUS_OK;
    if (line.code == CMD_GETCLIPBOARD) {
        std::string text;
        if (clipboard->IsTextAvailable() && clipboard->GetText(text)) {
            std::string element;
            std::size_t pos = 0;
            for (int i = range.first; i <= range.last; ++i) {
                pos = NextClipboardLine(text, pos, element);
                // A failed store is passed over, as the transfer goes on; only stores count.
                if (StoreStringVariable(kElement, static_cast<std::int16_t>(i), element) ==
                    STATUS_OK)
                    ++g_lineCounter;
                if (pos >= text.size()) break;
            }
        }
    } else {
        // At most 1000 elements of 254 characters and CR LF: the text always fits whole.
        std::string text;
        char buffer[MAX_LINE + 1];
        int written = 0;
        for (int i = range.first; i <= range.last; ++i, ++written) {
            text.append(buffer, static_cast<std::size_t>(
                                    ReadString(kElement, static_cast<std::int16_t>(i), buffer)));
            text += "\r\n";
        }
        if (!clipboard->SetText(text))
            status = ERR_NO_BUFFER_MEMORY;
        else
            g_lineCounter = static_cast<std::uint16_t>(written);
    }
    clipboard->CloseClipboard();
    return status;
}

} // namespace tavrin
