/*
 * Turns drawing calls into "draw" events instead of pictures. Each method first asks the desktop
 * whether the handle names a window and returns NoDc, with no event, when it does not. Otherwise
 * it starts the event with Drawing, adds its own fields and emits it to the event log.
 */
#include "platform/sim/sim_drawing.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_event_log.h"

namespace tavrin::sim {

namespace {

TraceEvent Drawing(const SimEventLog& events, const char* call, Hwnd window) {
    TraceEvent e = events.Make("draw");
    e.Text("call", call).Text("window", HandleText(window));
    return e;
}

} // namespace

DrawResult SimDrawing::PaintClient(Hwnd window, Rgb colour) {
    if (!desktop_.IsWindow(window)) return DrawResult::NoDc;
    // Six hex digits and the NUL fit as long as each component is at most 255; 255, 128, 0 gives
    // FF8000.
    char rgb[8];
    std::snprintf(rgb, sizeof rgb, "%02X%02X%02X", colour.red, colour.green, colour.blue);
    TraceEvent e = Drawing(events_, "paint", window);
    e.Text("rgb", rgb);
    events_.Emit(std::move(e));
    return DrawResult::Ok;
}

DrawResult SimDrawing::TextOut(Hwnd window, int x, int y, std::string_view text) {
    if (!desktop_.IsWindow(window)) return DrawResult::NoDc;
    TraceEvent e = Drawing(events_, "text", window);
    e.Number("x", x).Number("y", y).Text("text", std::string(text.substr(0, RECORDED_TEXT)));
    events_.Emit(std::move(e));
    return DrawResult::Ok;
}

DrawResult SimDrawing::DrawBitmap(Hwnd window, int x, int y, const BitmapFile& bitmap) {
    if (!desktop_.IsWindow(window)) return DrawResult::NoDc;
    // The picture's size as drawn: a top-down picture is as tall as a bottom-up one.
    TraceEvent e = Drawing(events_, "bitmap", window);
    e.Number("x", x).Number("y", y).Number("width", bitmap.width);
    // Widened before the sign is dropped, because -2147483648 has no positive counterpart in 32
    // bits.
    e.Number("height", std::llabs(static_cast<long long>(bitmap.height)));
    e.Number("bits", bitmap.bitCount);
    events_.Emit(std::move(e));
    return DrawResult::Ok;
}

} // namespace tavrin::sim
