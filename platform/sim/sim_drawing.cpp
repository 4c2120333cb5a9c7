#include "platform/sim/sim_drawing.h"

#include "platform/sim/sim_desktop.h"

namespace tavrin::sim {

DrawResult SimDrawing::PaintClient(Hwnd window, Rgb) {
    return desktop_.IsWindow(window) ? DrawResult::Ok : DrawResult::NoDc;
}

DrawResult SimDrawing::TextOut(Hwnd window, int, int, std::string_view) {
    return desktop_.IsWindow(window) ? DrawResult::Ok : DrawResult::NoDc;
}

DrawResult SimDrawing::DrawBitmap(Hwnd window, int, int, const BitmapFile&) {
    return desktop_.IsWindow(window) ? DrawResult::Ok : DrawResult::NoDc;
}

} // namespace tavrin::sim
