// User windows and drawing into windows on Win32. A user window keeps a copy of what was drawn
// into it and draws it again whenever it is uncovered.
#pragma once
#include "platform/win32/win32.h"

#include "platform/drawing_api.h"

namespace tavrin::win32 {

// A shown user window owned by owner (null for none), or null.
HWND CreateUserWindow(int x, int y, int width, int height, HWND owner);

class Win32Drawing : public DrawingApi {
  public:
    DrawResult PaintClient(Hwnd window, Rgb colour) override;
    DrawResult TextOut(Hwnd window, int x, int y, std::string_view text) override;
    DrawResult DrawBitmap(Hwnd window, int x, int y, const BitmapFile& bitmap) override;
};

} // namespace tavrin::win32
