// The simulated clipboard: one text, or none. tavrin-run loads it from a host file at the start
// of a run and writes it back at the end, so that one run reads what another put there. Another
// program can be made to hold it open for the first part of a run.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/clipboard_api.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_event_log.h"

namespace tavrin::sim {

class SimClipboard : public ClipboardApi {
  public:
    SimClipboard(SimDesktop& desktop, SimEventLog& events) : desktop_(desktop), events_(events) {}

    // The largest clipboard file taken: far more than GETCLIPBOARD can ever read.
    static constexpr std::uintmax_t FILE_LIMIT = 1 << 20;
    // What an event shows of a text; its length is given in full.
    static constexpr std::size_t RECORDED_TEXT = 2000;

    bool OpenClipboard(Hwnd owner) override;
    void CloseClipboard() override;
    bool IsTextAvailable() override;
    bool GetText(std::string& text) override;
    bool SetText(std::string_view text) override;

    // Another program holds the clipboard open until ms virtual ms after the start.
    void HoldUntil(std::uint64_t ms) { heldUntil_ = ms; }
    // The file's bytes are the text (up to a NUL); a missing file leaves the clipboard empty.
    // False, with the reason, for a file that cannot be read or is too large.
    bool Load(const std::string& hostFile, std::string& error);
    // Writes the text to the file when a run has put one there; false when that failed.
    bool Save(const std::string& hostFile) const;

    std::optional<std::string> text;
    bool open = false;
    bool changed = false; // SetText was called

  private:
    void Record(const char* call, const char* result, const std::string* shown);

    SimDesktop& desktop_;
    SimEventLog& events_;
    std::uint64_t heldUntil_ = 0;
};

} // namespace tavrin::sim
