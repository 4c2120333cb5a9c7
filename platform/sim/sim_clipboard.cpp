/*
 * Holds one optional text behind the clipboard calls and logs each of those calls as an event. A
 * run goes through Load, then pairs of OpenClipboard and CloseClipboard around the text calls,
 * then Save. GetText and SetText work whether or not the clipboard is open, and SetText sets the
 * flag that Save looks at.
 */
#include "platform/sim/sim_clipboard.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace tavrin::sim {

void SimClipboard::Record(const char* call, const char* result, const std::string* shown) {
    TraceEvent e = events_.Make("clipboard");
    e.Text("call", call);
    if (result) e.Text("result", result);
    if (shown) {
        e.Text("text", shown->substr(0, RECORDED_TEXT));
        e.Number("length", static_cast<long long>(shown->size()));
    } else if (!result && std::string_view(call) == "get") {
        e.Null("text");
    }
    events_.Emit(std::move(e));
}

bool SimClipboard::OpenClipboard(Hwnd /*owner*/) {
    // A clipboard already open is busy even for its own opener. The hold ends at heldUntil_
    // itself, so with 500 an open at 499 ms fails and one at 500 ms succeeds.
    bool ok = !open && desktop_.Elapsed() >= heldUntil_;
    if (ok) open = true;
    Record("open", ok ? "ok" : "busy", nullptr);
    return ok;
}

void SimClipboard::CloseClipboard() {
    open = false;
    Record("close", nullptr, nullptr);
}

bool SimClipboard::IsTextAvailable() {
    Record("available", text ? "text" : "none", nullptr);
    return text.has_value();
}

bool SimClipboard::GetText(std::string& out) {
    if (!text) {
        Record("get", nullptr, nullptr);
        return false;
    }
    out = *text;
    Record("get", nullptr, &out);
    return true;
}

bool SimClipboard::SetText(std::string_view value) {
    text = std::string(value.substr(0, value.find('\0')));
    changed = true;
    Record("set", nullptr, &*text);
    return true;
}

bool SimClipboard::Load(const std::string& hostFile, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(hostFile, ec);
    // Tested before ec, which a missing file may set as well.
    if (status.type() == fs::file_type::not_found) return true;
    if (ec || !fs::is_regular_file(status)) {
        error = "not a file";
        return false;
    }
    std::uintmax_t size = fs::file_size(hostFile, ec);
    if (ec || size > FILE_LIMIT) {
        error = ec ? "cannot be read" : "larger than 1 MB";
        return false;
    }
    std::ifstream in(hostFile, std::ios::binary);
    std::string content{std::istreambuf_iterator<char>(in), {}};
    if (!in && !in.eof()) {
        error = "cannot be read";
        return false;
    }
    content.resize(content.find('\0') == std::string::npos ? content.size() : content.find('\0'));
    // changed is not touched, so a text that was only loaded is not written back by Save.
    text = std::move(content);
    return true;
}

bool SimClipboard::Save(const std::string& hostFile) const {
    if (!changed || !text) return true;
    std::ofstream out(hostFile, std::ios::binary | std::ios::trunc);
    out << *text;
    // Flushing first brings a failed write of buffered text into the result.
    return static_cast<bool>(out.flush());
}

} // namespace tavrin::sim
