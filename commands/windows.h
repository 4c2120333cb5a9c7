// Window commands and the shared lookup of a window by its title.
#pragma once
#include <string>

#include "interp/parsed_line.h"
#include "platform/types.h"

namespace tavrin {

// The first top-level window, in Z order, whose title begins with text (case ignored);
// 0 when none does.
Hwnd LookupWindowByTitle(const char* text);

// The text of string parameter i, at most STORED_TEXT_MAX characters: ERR_INVALID_PARAMETER
// for another kind or none, ERR_EMPTY_STRING for an empty text.
StatusCode ReadTitleParameter(const ParsedLine& line, int i, std::string& title);

// The window that the first parameter names: none, the active window; a string, the window
// its title begins; a handle, that handle as it is.
StatusCode DesignateWindow(const ParsedLine& line, Hwnd& window);

} // namespace tavrin
