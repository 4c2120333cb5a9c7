/*
 * Feeds simulated keyboard and mouse input to the desktop. Keys come in two ways: PostKeyMessage
 * addresses a given window, while presses stored by QueuePress are played one event at a time by
 * WaitForInput, first past the keyboard hook and then through ApplyKey to the window with the
 * focus. Both lead to Deliver, which offers the message to the program and otherwise edits the
 * text of an Edit window. They share the desktop's key table, which has to be up to date before
 * Deliver runs. Presses leave the queue only while a hook is set.
 */
#include "platform/sim/sim_input.h"

#include <algorithm>
#include <cstdio>

#include "interp/ansi.h"
#include "platform/sim/sim_edit.h"
#include "platform/sim/sim_keyboard.h"

namespace tavrin::sim {

namespace {

// Null for any other message; PostKeyMessage then traces the bare number.
const char* MessageName(unsigned message) {
    switch (message) {
    case wm::KEYDOWN:
        return "WM_KEYDOWN";
    case wm::KEYUP:
        return "WM_KEYUP";
    case wm::SYSKEYDOWN:
        return "WM_SYSKEYDOWN";
    case wm::SYSKEYUP:
        return "WM_SYSKEYUP";
    case wm::CHAR:
        return "WM_CHAR";
    default:
        return nullptr;
    }
}

std::string Hex8(std::uint32_t value) {
    char text[12];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

bool Modifier(std::uint32_t key) {
    return key == vk::SHIFT || key == vk::CONTROL || key == vk::MENU;
}

bool LockKey(unsigned key) {
    return key == vk::CAPITAL || key == vk::NUMLOCK || key == vk::SCROLL;
}

} // namespace

// Once PRESS_LIMIT presses are waiting, further ones are dropped without notice.
void SimInput::QueuePress(const KeyPress& press) {
    if (presses_.size() < PRESS_LIMIT) presses_.push_back(press);
}

std::int16_t SimInput::VkKeyScan(std::uint8_t ansi) {
    return us::VkKeyScan(ansi);
}

std::uint32_t SimInput::OemKeyScan(std::uint8_t oem) {
    return us::OemKeyScan(oem);
}

unsigned SimInput::MapVirtualKey(unsigned code, unsigned type) {
    return us::MapVirtualKey(code, type);
}

// Bits 16 to 23 of lParam hold the scan code and bit 24 the extended flag: 0x011C0000 asks for
// code 0x1C, extended. max includes the closing NUL, so at most max - 1 characters return.
std::string SimInput::GetKeyNameText(std::uint32_t lParam, int max) {
    if (max <= 0) return {};
    std::string name = us::KeyName((lParam >> 16) & 0xFF, (lParam >> 24) & 1);
    if (name.size() > static_cast<std::size_t>(max - 1))
        name.resize(static_cast<std::size_t>(max - 1));
    return name;
}

// Gives one character or none; with 0, out is left untouched.
int SimInput::ToAscii(unsigned virtualKey, unsigned, const std::uint8_t state[256], char out[2]) {
    char c = us::Translate(virtualKey, state, true);
    if (!c) return 0;
    out[0] = c;
    return 1;
}

void SimInput::GetKeyboardState(std::uint8_t state[256]) {
    const std::uint8_t* keys = desktop_.KeyTable();
    std::copy(keys, keys + 256, state);
}

// Overwrites the live table, so later keys are edited under these states.
void SimInput::SetKeyboardState(const std::uint8_t state[256]) {
    std::copy(state, state + 256, desktop_.KeyTable());
}

bool SimInput::EnableHardwareInput(bool enable) {
    TraceEvent e = events_.Make("hardware-input");
    e.Bool("enabled", enable);
    events_.Emit(std::move(e));
    bool previous = hardwareInput_;
    hardwareInput_ = enable;
    return previous;
}

void SimInput::PostKeyMessage(Hwnd target, unsigned message, std::uint32_t wParam,
                              std::uint32_t lParam) {
    TraceEvent e = events_.Make("key");
    if (const char* name = MessageName(message))
        e.Text("msg", name);
    else
        e.Number("msg", message);
    e.Number("wParam", wParam).Text("lParam", Hex8(lParam));
    events_.Emit(std::move(e));
    bool down = message == wm::KEYDOWN || message == wm::SYSKEYDOWN;
    bool up = message == wm::KEYUP || message == wm::SYSKEYUP;
    // A modifier only changes its down bit and is not delivered; the keys posted after it find it
    // held in the table. The low bit survives: 0x01 becomes 0x81 and then 0x01 again. The Modifier
    // test also keeps wParam within the table.
    if ((down || up) && Modifier(wParam)) {
        std::uint8_t& key = desktop_.KeyTable()[wParam];
        key = static_cast<std::uint8_t>(down ? key | 0x80 : key & ~0x80);
        return;
    }
    Deliver(target, message, wParam);
}

void SimInput::Deliver(Hwnd target, unsigned message, std::uint32_t wParam) {
    if (desktop_.KeyToProgram(target, message, wParam)) return;
    // Found again: the program may have opened or closed windows.
    SimWindow* w = desktop_.Find(target);
    if (!w || !EqualIgnoreCase(w->className, "Edit")) return;
    // One caret serves all Edit windows. It goes to the end of the text when another window is
    // addressed or the text has become shorter than the caret: at 5 with "abc", it moves to 3.
    if (caretWindow_ != target || caret_ > w->title.size()) {
        caretWindow_ = target;
        caret_ = w->title.size();
    }
    EditKey(w->title, caret_, message, wParam, desktop_.KeyTable());
}

// Updates the key table first and delivers second, so that EditKey sees the new state.
void SimInput::ApplyKey(const KeyEvent& event) {
    std::uint8_t& key = desktop_.KeyTable()[event.vk & 0xFF];
    if (event.up()) {
        key = static_cast<std::uint8_t>(key & ~0x80);
    } else if (event.vk == vk::CANCEL) {
        desktop_.PressBreak();
    } else {
        // The low bit is the lock's toggle and 0x80 means down: a first press and release give
        // 0x81 and 0x01, a second 0x80 and 0x00.
        if (LockKey(event.vk)) key ^= 1;
        key = static_cast<std::uint8_t>(key | 0x80);
    }
    // Alt itself, or any key while Alt is held, travels as a system key message.
    bool sys = event.altHeld() || event.vk == vk::MENU;
    unsigned message =
        event.up() ? (sys ? wm::SYSKEYUP : wm::KEYUP) : (sys ? wm::SYSKEYDOWN : wm::KEYDOWN);
    Deliver(desktop_.GetFocus(), message, event.vk);
}

// A null proc is refused and leaves the present hook in place. A new hook may get one Ctrl+Break
// of its own.
bool SimInput::SetKeyboardHook(KeyHookProc proc, void* context) {
    if (!proc) return false;
    hook_ = proc;
    hookContext_ = context;
    breakPressed_ = false;
    return true;
}

// The hook is cleared first, so the rest of the current press goes straight to ApplyKey. Presses
// still queued stay there.
void SimInput::UnhookKeyboard() {
    hook_ = nullptr;
    hookContext_ = nullptr;
    // The user's fingers finish the press that ended the wait.
    while (currentNext_ < currentCount_)
        ApplyKey(current_[currentNext_++]);
}

// Plays at most one event per call, so a caller has to wait repeatedly to see a whole press.
void SimInput::WaitForInput() {
    // A little virtual time, so that guards on the clock still fire.
    desktop_.WaitForMessages(10);
    if (!hook_) return;
    if (currentNext_ == currentCount_) {
        if (presses_.empty()) {
            // Nobody is left to press a key: Ctrl+Break, so that the wait ends.
            if (!breakPressed_) {
                // Set once per hook, so that further waits on an empty queue do not press it
                // again.
                breakPressed_ = true;
                desktop_.PressBreak();
            }
            return;
        }
        currentCount_ = PressEvents(presses_.front(), current_);
        currentNext_ = 0;
        presses_.pop_front();
    }
    KeyEvent event = current_[currentNext_++];
    // Only a result of 0 lets the event through; with any other, neither the key table nor a
    // window learns of it.
    if (hook_(hookContext_, 0, event.vk, event.lParam) == 0) ApplyKey(event);
}

// The cursor starts at mid-screen on first use, such as (320, 240) on a 640 by 480 screen; later
// calls leave it alone.
void SimInput::StartCursor() {
    if (cursorSet_) return;
    cursorSet_ = true;
    cursor_ = {desktop_.GetSystemMetrics(SM_CXSCREEN) / 2,
               desktop_.GetSystemMetrics(SM_CYSCREEN) / 2};
}

bool SimInput::GetCursorPos(Point& point) {
    StartCursor();
    point = cursor_;
    return true;
}

void SimInput::MouseEvent(unsigned flags, int dx, int dy, Point target) {
    TraceEvent e = events_.Make("mouse");
    e.Number("flags", flags).Number("dx", dx).Number("dy", dy);
    events_.Emit(std::move(e));
    StartCursor();
    if (flags & 0x0001) {
        // The last valid pixel is one less than the size: at width 640, x = 700 becomes 639. The
        // floor of 0 keeps the upper bound from falling below the lower, which std::clamp does not
        // allow.
        int right = std::max(desktop_.GetSystemMetrics(SM_CXSCREEN) - 1, 0);
        int bottom = std::max(desktop_.GetSystemMetrics(SM_CYSCREEN) - 1, 0);
        cursor_ = {std::clamp(target.x, 0, right), std::clamp(target.y, 0, bottom)};
    }
}

bool SimInput::ExitWindows(std::uint32_t returnCode, std::uint16_t reserved) {
    TraceEvent e = events_.Make("ExitWindows");
    e.Number("code", returnCode).Number("reserved", reserved);
    events_.Emit(std::move(e));
    desktop_.Record("ExitWindows " + std::to_string(returnCode) + " " + std::to_string(reserved));
    // The simulated session refuses to end, so the host's never does.
    return false;
}

} // namespace tavrin::sim
