// Drawing into a window's client area: DISPLAYBITMAP, WRITETEXT and PAINTWINDOW. A user window
// keeps what was drawn into it and draws it again when it is uncovered.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace tavrin {

enum class DrawResult {
    NoDc,   // no device context: the handle names no window
    Failed, // the picture could not be made from the file
    Ok,
};

// A bitmap file that has passed the core's checks: its bytes, the information header at offset
// 14 (a BITMAPINFOHEADER or one of its larger forms, with its colour table), and the pixels at
// bitsOffset, all inside bytes.
struct BitmapFile {
    std::vector<std::uint8_t> bytes;
    std::uint32_t bitsOffset = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // negative for a top-down picture
    std::uint16_t bitCount = 0;
};

class DrawingApi {
  public:
    virtual ~DrawingApi() = default;

    virtual DrawResult PaintClient(Hwnd window, Rgb colour) = 0;
    // With the device context's defaults: system font, black on an opaque white background.
    virtual DrawResult TextOut(Hwnd window, int x, int y, std::string_view text) = 0;
    virtual DrawResult DrawBitmap(Hwnd window, int x, int y, const BitmapFile& bitmap) = 0;
};

} // namespace tavrin
