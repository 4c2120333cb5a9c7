// WAIT, FLASH, BEEP and PLAYSOUND: pacing a script against other programs and signalling.
#include <string>

#include "commands/handlers.h"
#include "commands/windows.h"
#include "interp/ansi.h"
#include "interp/atoms.h"
#include "interp/run_state.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// A WAIT second. There is no DOS-program unit: Win32's tick count needs no such correction.
constexpr std::uint32_t kSecondMs = 990;
constexpr std::uint32_t kFlashBeepMs = 760;
// The longest a timed wait sleeps at a time, and how often a window test is repeated.
constexpr unsigned kSliceMs = 50;
constexpr unsigned kPollMs = 20;

Hwnd MainWindow() {
    return Os().editor->MainWindow();
}

std::string WordOf(const ParsedLine& line, int i) {
    return Atoms().Name(static_cast<Atom>(line.value[i] & 0xFFFF));
}

// Waits ms milliseconds by the tick count, peeking in the given way on every pass. Elapsed
// time is unsigned, so the wrap of the count after 49.7 days changes nothing.
StatusCode WaitFor(std::uint32_t ms, PeekKind peek) {
    WindowApi& w = *Os().windows;
    SystemApi& s = *Os().system;
    const std::uint32_t start = s.GetTickCount();
    for (;;) {
        std::uint32_t elapsed = s.GetTickCount() - start;
        if (elapsed >= ms) return STATUS_OK;
        if (BreakPressed()) return STATUS_BREAK;
        w.PeekMessage(MainWindow(), peek);
        std::uint32_t left = ms - elapsed;
        w.WaitForMessages(left < kSliceMs ? left : kSliceMs);
    }
}

// Polls until done() holds, with a full peek before each test.
template <typename Done> StatusCode PollUntil(Done done) {
    WindowApi& w = *Os().windows;
    for (;;) {
        w.PeekMessage(MainWindow(), PeekKind::All);
        if (done()) return STATUS_OK;
        if (BreakPressed()) return STATUS_BREAK;
        w.WaitForMessages(kPollMs);
    }
}

StatusCode WaitUntil(const ParsedLine& line) {
    if (line.count < 3 || line.kind[1] != PARAM_STRING || line.kind[2] != PARAM_WORD)
        return ERR_INVALID_PARAMETER;
    std::string title;
    if (StatusCode status = ReadTitleParameter(line, 1, title); status != STATUS_OK) return status;
    std::string event = WordOf(line, 2);

    WindowApi& w = *Os().windows;
    // Focusing the active window only makes sense for our own: another program's focus would
    // move from its control to its frame, and keys typed later would go astray.
    Hwnd active = w.GetActiveWindow();
    if (active && active == MainWindow()) w.SetFocus(active);

    Hwnd h = LookupWindowByTitle(title.c_str());
    if (EqualIgnoreCase(event, "CLOSES")) {
        if (!h) return STATUS_OK;
        return PollUntil([&] { return !w.IsWindow(h); });
    }
    if (EqualIgnoreCase(event, "OPENS")) {
        if (h) return STATUS_OK;
        return PollUntil([&] { return LookupWindowByTitle(title.c_str()) != 0; });
    }
    // A window closed while waited for can no longer change its state: that ends the wait too.
    if (EqualIgnoreCase(event, "MAXIMIZES")) {
        if (!h) return STATUS_OK;
        return PollUntil([&] { return w.IsZoomed(h) || !w.IsWindow(h); });
    }
    if (EqualIgnoreCase(event, "MINIMIZES")) {
        if (!h) return STATUS_OK;
        return PollUntil([&] { return w.IsIconic(h) || !w.IsWindow(h); });
    }
    if (EqualIgnoreCase(event, "WINDOWS")) {
        if (!h) return STATUS_OK;
        return PollUntil([&] { return !w.IsZoomed(h) && !w.IsIconic(h); });
    }
    return ERR_INVALID_PARAMETER;
}

StatusCode WaitClosure() {
    WindowApi& w = *Os().windows;
    Hwnd h0 = w.GetActiveWindow();
    for (;;) {
        if (!w.IsWindow(h0)) return STATUS_OK;
        if (BreakPressed()) return STATUS_BREAK;
        w.PeekMessage(MainWindow(), PeekKind::All);
        w.WaitForMessages(kPollMs);
    }
}

// The first integer parameter, if any.
bool FirstInteger(const ParsedLine& line, std::int32_t& n) {
    for (int i = 0; i < line.count; ++i)
        if (line.kind[i] == PARAM_INTEGER) {
            n = line.value[i];
            return true;
        }
    return false;
}

} // namespace

StatusCode WaitCommand(ParsedLine& line) {
    WindowApi& w = *Os().windows;
    if (line.count == 0) {
        w.MessageBox(w.GetActiveWindow(), "Click OK to continue.", "Tavrin", MB_OK);
        return STATUS_OK;
    }
    if (line.kind[0] == PARAM_INTEGER) {
        std::int32_t n = line.value[0];
        if (n <= 0) return STATUS_OK;
        return WaitFor(static_cast<std::uint32_t>(n) * kSecondMs, PeekKind::Remove);
    }
    if (line.kind[0] != PARAM_WORD) return ERR_INVALID_PARAMETER;
    std::string word = WordOf(line, 0);
    if (EqualIgnoreCase(word, "UNTIL")) return WaitUntil(line);
    if (EqualIgnoreCase(word, "CLOSURE")) return WaitClosure();
    return ERR_INVALID_PARAMETER;
}

StatusCode FlashCommand(ParsedLine& line) {
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    bool counted = false;
    std::int32_t n = 0;
    Hwnd window = 0;
    for (int i = 0; i < line.count; ++i) {
        if (line.kind[i] == PARAM_INTEGER && !counted) {
            n = line.value[i];
            counted = true;
        } else if (line.kind[i] == PARAM_STRING && !window) {
            std::string title;
            if (StatusCode status = ReadTitleParameter(line, i, title); status != STATUS_OK)
                return status;
            window = LookupWindowByTitle(title.c_str());
        }
    }
    if (!counted) return ERR_MISSING_PARAMETER;
    WindowApi& w = *Os().windows;
    if (!window) window = w.GetActiveWindow();
    // 2n - 1 in 32 bits: FLASH 16384 and more would overflow 16.
    for (std::int32_t i = 0; i < 2 * n; ++i) {
        w.FlashWindow(window, i % 2 == 0);
        w.PeekMessage(MainWindow(), PeekKind::Keys);
        if (StatusCode status = WaitFor(kFlashBeepMs, PeekKind::Keys); status != STATUS_OK)
            return status;
    }
    return STATUS_OK;
}

StatusCode BeepCommand(ParsedLine& line) {
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    std::int32_t n = 0;
    FirstInteger(line, n);
    WindowApi& w = *Os().windows;
    for (std::int32_t i = 0; i < n; ++i) {
        w.MessageBeep(0);
        if (StatusCode status = WaitFor(kFlashBeepMs, PeekKind::Keys); status != STATUS_OK)
            return status;
    }
    return STATUS_OK;
}

StatusCode PlaySoundCommand(ParsedLine& line) {
    SystemApi& s = *Os().system;
    if (!s.MultimediaLoaded()) return ERR_COMMAND_UNAVAILABLE;
    std::string name;
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    unsigned flags = SND_NODEFAULT;
    for (int i = 0; i < line.count; ++i) {
        if (line.kind[i] == PARAM_STRING) {
            if (!name.empty()) return ERR_INVALID_PARAMETER;
            std::string_view text = ParameterText(line, i);
            name.assign(text.substr(0, STORED_TEXT_MAX));
            continue;
        }
        if (line.kind[i] != PARAM_WORD) return ERR_INVALID_PARAMETER;
        std::string word = WordOf(line, i);
        if (EqualIgnoreCase(word, "SYNC")) continue;
        if (EqualIgnoreCase(word, "ASYNC")) {
            flags |= SND_ASYNC;
        } else if (EqualIgnoreCase(word, "LOOP")) {
            flags |= SND_ASYNC | SND_LOOP;
        } else if (EqualIgnoreCase(word, "OFF")) {
            flags = 0;
            break;
        } else {
            return ERR_INVALID_PARAMETER;
        }
    }
    // A library without the entry is as good as none, rather than a call through nothing.
    if (!s.HasSndPlaySound()) return ERR_COMMAND_UNAVAILABLE;
    if (flags == 0)
        s.SndPlaySound(nullptr, 0);
    else
        s.SndPlaySound(name.c_str(), flags);
    return STATUS_OK;
}

} // namespace tavrin
