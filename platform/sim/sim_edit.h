// The simulated edit control: how key messages change its text and caret, and the focus
// window of tavrin-run's --focus.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sim/sim_desktop.h"

namespace tavrin::sim {

// As a Win16 edit control's default limit: a script that types without end cannot grow it.
inline constexpr std::size_t EDIT_TEXT_LIMIT = 30000;

// One key message for an edit control whose text and caret are given; state is the key-state
// table (Shift, Ctrl, Alt, Caps Lock). Modifier keys change nothing here: the caller keeps
// their state.
void EditKey(std::string& text, std::size_t& caret, unsigned message, std::uint32_t wParam,
             const std::uint8_t state[256]);

// A visible top-level window TITLE (class SimApp) with one empty Edit child that has the focus
// once the window is active; it becomes active when the run hides the main window. Returns
// the edit, 0 when no window could be opened.
Hwnd OpenFocusWindow(SimDesktop& desktop, const std::string& title);

} // namespace tavrin::sim
