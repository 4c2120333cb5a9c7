/*
 * Applies key messages to a text and caret that the caller owns, and opens a window with an edit
 * control in it. The caret is a byte offset from 0 to the text's size. A CHAR message brings its
 * character ready made, while a KEYDOWN either edits or is translated with the key-state table.
 */
#include "platform/sim/sim_edit.h"

#include "platform/sim/sim_keyboard.h"

namespace tavrin::sim {

namespace {

bool Modifier(std::uint32_t key) {
    return key == vk::SHIFT || key == vk::CONTROL || key == vk::MENU;
}

// Takes what whole or not at all, so a CR LF is never split: at 29999 characters Enter adds
// nothing, while a letter still fits.
void Insert(std::string& text, std::size_t& caret, const std::string& what) {
    if (text.size() + what.size() > EDIT_TEXT_LIMIT) return;
    text.insert(caret, what);
    caret += what.size();
}

} // namespace

void EditKey(std::string& text, std::size_t& caret, unsigned message, std::uint32_t wParam,
             const std::uint8_t state[256]) {
    // A caret beyond the end would make insert throw.
    if (caret > text.size()) caret = text.size();
    if (message == wm::CHAR) {
        char c = static_cast<char>(wParam & 0xFF);
        if (c) Insert(text, caret, std::string(1, c));
        return;
    }
    if (message != wm::KEYDOWN || Modifier(wParam)) return;
    // The 0x80 bit marks a key held down; with Ctrl or Alt a key changes no text.
    if ((state[vk::CONTROL] & 0x80) || (state[vk::MENU] & 0x80)) return;
    switch (wParam) {
    case vk::BACK:
        if (caret > 0) text.erase(--caret, 1);
        return;
    case vk::DELETE_KEY:
        if (caret < text.size()) text.erase(caret, 1);
        return;
    case vk::LEFT:
        if (caret > 0) --caret;
        return;
    case vk::RIGHT:
        if (caret < text.size()) ++caret;
        return;
    case vk::HOME: {
        // Looks from before the caret, so a line feed right at it does not count; caret 0 is kept
        // apart because caret - 1 would wrap. In "ab\r\ncd" caret 5 goes to 4.
        std::size_t lf = caret ? text.rfind('\n', caret - 1) : std::string::npos;
        caret = lf == std::string::npos ? 0 : lf + 1;
        return;
    }
    case vk::END: {
        std::size_t end = text.find_first_of("\r\n", caret);
        caret = end == std::string::npos ? text.size() : end;
        return;
    }
    case vk::RETURN:
        Insert(text, caret, "\r\n");
        return;
    case vk::TAB:
        Insert(text, caret, "\t");
        return;
    default:
        break;
    }
    // Escape's control character is not text.
    char c = us::Translate(wParam, state, false);
    if (static_cast<unsigned char>(c) >= 0x20) Insert(text, caret, std::string(1, c));
}

Hwnd OpenFocusWindow(SimDesktop& desktop, const std::string& title) {
    desktop.BeginSetUp();
    Hwnd top = desktop.AddWindow(title, "SimApp", {0, 0, 639, 479});
    Hwnd edit = top ? desktop.AddChild(top, "", "Edit", {4, 24, 635, 475}) : 0;
    // The edit is noted as its parent's last focus while the set-up is still open, so that
    // activating the window finds it.
    if (edit) desktop.Find(top)->lastFocus = edit;
    desktop.EndSetUp(edit ? top : 0);
    return edit;
}

} // namespace tavrin::sim
