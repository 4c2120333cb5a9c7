// The windows of the simulated desktop and their menus, as plain data.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

namespace tavrin::sim {

struct SimMenuItem {
    std::string text;
    unsigned id = 0; // 0 for separators and pop-ups
    bool separator = false;
    bool grayed = false;
    std::vector<SimMenuItem> popup; // the items of a pop-up
};
using SimMenu = std::vector<SimMenuItem>;

struct SimWindow {
    Hwnd handle = 0;
    std::string title;
    std::string className;
    Hwnd owner = 0;
    Hwnd parent = 0; // 0 for a top-level window
    int id = 0;      // control id of a child
    int program = 0; // the program model whose queue its messages go to; 0 for plain windows
    bool visible = true;
    bool enabled = true;
    bool minimized = false;
    bool maximized = false;
    // A minimised window that was maximised comes back maximised.
    bool restoreMaximized = false;
    bool captionActive = false;
    Rect rect;       // what GetWindowRect gives
    Rect normalRect; // where restoring puts it
    int iconSlot = -1;
    // A top-level window's focus child, given the focus again when the window is activated.
    Hwnd lastFocus = 0;
    Hwnd activeChild = 0; // an MDI client's active document
    // An MDI client's: while a document is maximised the frame shows "FRAME - [DOCUMENT]",
    // and its own title is kept here.
    bool framed = false;
    std::string frameTitle;
    int role = 0; // the program model's own mark (dialog, document, ...)
    const SimMenu* menu = nullptr;
    std::vector<SimWindow> children; // Z order, topmost first
};

} // namespace tavrin::sim
