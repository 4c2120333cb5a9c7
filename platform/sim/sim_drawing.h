// The simulated drawing: what is drawn into which window, recorded.
#pragma once
#include "platform/drawing_api.h"

namespace tavrin::sim {

class SimDesktop;

class SimDrawing : public DrawingApi {
  public:
    explicit SimDrawing(SimDesktop& desktop) : desktop_(desktop) {}

    DrawResult PaintClient(Hwnd window, Rgb colour) override;
    DrawResult TextOut(Hwnd window, int x, int y, std::string_view text) override;
    DrawResult DrawBitmap(Hwnd window, int x, int y, const BitmapFile& bitmap) override;

  private:
    SimDesktop& desktop_;
};

} // namespace tavrin::sim
