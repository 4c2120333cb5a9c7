// The simulated drawing: nothing is kept; every drawing into a window is an event.
#pragma once
#include <cstddef>

#include "platform/drawing_api.h"

namespace tavrin::sim {

class SimDesktop;
class SimEventLog;

class SimDrawing : public DrawingApi {
  public:
    SimDrawing(SimDesktop& desktop, SimEventLog& events) : desktop_(desktop), events_(events) {}

    // An event shows at most this much of a text.
    static constexpr std::size_t RECORDED_TEXT = 1000;

    // NoDc for a handle that names no window; the desktop is a window.
    DrawResult PaintClient(Hwnd window, Rgb colour) override;
    DrawResult TextOut(Hwnd window, int x, int y, std::string_view text) override;
    DrawResult DrawBitmap(Hwnd window, int x, int y, const BitmapFile& bitmap) override;

  private:
    SimDesktop& desktop_;
    SimEventLog& events_;
};

} // namespace tavrin::sim
