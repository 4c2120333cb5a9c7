// The input box (template USERINPUTBOX): one line of text asked for in a small modal dialog.
#pragma once
#include "platform/win32/win32.h"

#include <string>

namespace tavrin::win32 {

struct InputBoxTexts {
    std::string prompt;
    std::string defaultText;
    std::string caption;
};

// The typed text (at most 254 characters) on OK, empty on Cancel. False when the dialog could
// not be made.
bool RunInputBox(HINSTANCE instance, HWND owner, const InputBoxTexts& texts, std::string& answer);

} // namespace tavrin::win32
