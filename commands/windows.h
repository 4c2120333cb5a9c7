// Window commands and the shared lookup of a window by its title.
#pragma once
#include "platform/types.h"

namespace tavrin {

// The first top-level window, in Z order, whose title begins with text (case ignored);
// 0 when none does.
Hwnd LookupWindowByTitle(const char* text);

} // namespace tavrin
