// User windows and drawing: CREATEWINDOW, DESTROYWINDOW, GETHANDLE, GETTEXT, GETDESKTOP,
// DISPLAYBITMAP, WRITETEXT and PAINTWINDOW.
#include <string>
#include <string_view>

#include "commands/bitmap_file.h"
#include "commands/handlers.h"
#include "commands/windows.h"
#include "interp/ansi.h"
#include "interp/atoms.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// GetWindowText's buffer: at most 254 characters come back.
constexpr int kTextBuffer = 255;
// The most windows looked at inside the main window.
constexpr int kContainedWindows = 1024;

struct ColourWord {
    const char* word;
    Rgb rgb;
};

constexpr ColourWord kColours[] = {
    {"BLACK", {0, 0, 0}},      {"WHITE", {255, 255, 255}}, {"GRAY", {128, 128, 128}},
    {"GREY", {128, 128, 128}}, {"RED", {255, 0, 0}},       {"ORANGE", {255, 128, 0}},
    {"YELLOW", {255, 255, 0}}, {"GREEN", {0, 255, 0}},     {"BLUE", {0, 0, 255}},
    {"PURPLE", {255, 0, 255}},
};

// A parameter that receives a handle: a handle variable or an element of the handle array,
// whatever it holds now.
bool IsHandleTarget(const ParsedLine& line, int i) {
    return IsHandleVariable(line.varKind[i]);
}

void StoreHandle(const ParsedLine& line, int i, Hwnd window) {
    StoreHandleVariable(line.varKind[i], line.varIndex[i], window);
}

Hwnd HandleOf(const ParsedLine& line, int i) {
    return static_cast<Hwnd>(line.value[i]);
}

bool IsIntegers(const ParsedLine& line, int first, int last) {
    for (int i = first; i <= last; ++i)
        if (line.kind[i] != PARAM_INTEGER) return false;
    return true;
}

// The text of string parameter i, at most 254 characters.
std::string_view TextOf(const ParsedLine& line, int i) {
    std::string_view text = ParameterText(line, i);
    return text.size() > STORED_TEXT_MAX ? text.substr(0, STORED_TEXT_MAX) : text;
}

bool Contains(WindowApi& w, Hwnd parent, Hwnd window, int& budget) {
    for (Hwnd child = w.GetWindow(parent, GW_CHILD); child && budget-- > 0;
         child = w.GetWindow(child, GW_HWNDNEXT))
        if (child == window || Contains(w, child, window, budget)) return true;
    return false;
}

// The main window and the editor inside it hold the running script: destroying them would
// end the run from within.
bool IsProgramWindow(Hwnd window) {
    if (!Os().editor) return false;
    Hwnd main = Os().editor->MainWindow();
    int budget = kContainedWindows;
    return window == main || Contains(*Os().windows, main, window, budget);
}

StatusCode DrawStatus(DrawResult result) {
    switch (result) {
    case DrawResult::Ok:
        return STATUS_OK;
    case DrawResult::NoDc:
        return ERR_NO_WINDOW_HANDLE;
    default:
        return ERR_NOT_BITMAP;
    }
}

// The drawing host, and the window every drawing command checks first: handle 0 would give
// the device context of the whole screen.
StatusCode DrawingTarget(const ParsedLine& line, DrawingApi*& drawing) {
    drawing = Os().drawing;
    if (!drawing) return ERR_COMMAND_UNAVAILABLE;
    Hwnd window = HandleOf(line, 0);
    return window && Os().windows->IsWindow(window) ? STATUS_OK : ERR_NO_WINDOW_HANDLE;
}

} // namespace

StatusCode CreateWindowCommand(ParsedLine& line) {
    if (line.count < 5) return ERR_MISSING_PARAMETER;
    if (!IsHandleTarget(line, 0) || !IsIntegers(line, 1, 4)) return ERR_INVALID_PARAMETER;
    WindowApi& w = *Os().windows;
    Hwnd window = w.CreateUserWindow(line.value[1], line.value[2], line.value[3], line.value[4],
                                     w.GetActiveWindow());
    if (!window) return ERR_CREATE_WINDOW;
    StoreHandle(line, 0, window);
    return STATUS_OK;
}

StatusCode DestroyWindowCommand(ParsedLine& line) {
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    if (line.kind[0] != PARAM_HANDLE) return ERR_INVALID_PARAMETER;
    Hwnd window = HandleOf(line, 0);
    WindowApi& w = *Os().windows;
    if (!window || !w.IsWindow(window)) return ERR_NO_WINDOW_HANDLE;
    // Another program's windows and the desktop are refused by the host.
    if (IsProgramWindow(window) || !w.DestroyOwnWindow(window)) return ERR_COMMAND_FAILED;
    return STATUS_OK;
}

StatusCode GetHandleCommand(ParsedLine& line) {
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    if (!IsHandleTarget(line, 0)) return ERR_INVALID_PARAMETER;
    Hwnd window = 0;
    if (line.count == 1) {
        window = Os().windows->GetActiveWindow();
    } else {
        std::string title;
        if (StatusCode status = ReadTitleParameter(line, 1, title); status != STATUS_OK)
            return status;
        window = LookupWindowByTitle(title.c_str());
        if (!window) return ERR_NO_WINDOW_TITLE;
    }
    StoreHandle(line, 0, window);
    return STATUS_OK;
}

StatusCode GetTextCommand(ParsedLine& line) {
    if (line.count < 2) return ERR_MISSING_PARAMETER;
    if (line.kind[0] != PARAM_HANDLE || !IsStringVariable(line.varKind[1]))
        return ERR_INVALID_PARAMETER;
    Hwnd window = HandleOf(line, 0);
    WindowApi& w = *Os().windows;
    if (!window || !w.IsWindow(window)) return ERR_NO_WINDOW_HANDLE;
    // A text the string table cannot take is reported: the variable would keep its old text.
    return StoreStringVariable(line.varKind[1], line.varIndex[1],
                               w.GetWindowText(window, kTextBuffer));
}

StatusCode GetDesktopCommand(ParsedLine& line) {
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    if (!IsHandleTarget(line, 0)) return ERR_INVALID_PARAMETER;
    StoreHandle(line, 0, Os().windows->GetDesktopWindow());
    return STATUS_OK;
}

StatusCode DisplayBitmapCommand(ParsedLine& line) {
    if (line.count < 4) return ERR_MISSING_PARAMETER;
    if (line.kind[0] != PARAM_HANDLE || line.kind[1] != PARAM_STRING || !IsIntegers(line, 2, 3))
        return ERR_INVALID_PARAMETER;
    DrawingApi* drawing = nullptr;
    if (StatusCode status = DrawingTarget(line, drawing); status != STATUS_OK) return status;
    std::string_view name = TextOf(line, 1);
    if (name.empty()) return ERR_EMPTY_STRING;
    BitmapFile bitmap;
    if (StatusCode status = ReadBitmapFile(std::string(name), bitmap); status != STATUS_OK)
        return status;
    return DrawStatus(drawing->DrawBitmap(HandleOf(line, 0), line.value[2], line.value[3], bitmap));
}

StatusCode WriteTextCommand(ParsedLine& line) {
    if (line.count < 4) return ERR_MISSING_PARAMETER;
    if (line.kind[0] != PARAM_HANDLE || line.kind[1] != PARAM_STRING || !IsIntegers(line, 2, 3))
        return ERR_INVALID_PARAMETER;
    DrawingApi* drawing = nullptr;
    if (StatusCode status = DrawingTarget(line, drawing); status != STATUS_OK) return status;
    return DrawStatus(
        drawing->TextOut(HandleOf(line, 0), line.value[2], line.value[3], TextOf(line, 1)));
}

StatusCode PaintWindowCommand(ParsedLine& line) {
    if (line.count < 2) return ERR_MISSING_PARAMETER;
    // A quoted colour is a text, not a colour word.
    if (line.kind[0] != PARAM_HANDLE || line.kind[1] != PARAM_WORD) return ERR_INVALID_PARAMETER;
    std::string word = line.noAtoms ? std::string(ParameterText(line, 1))
                                    : Atoms().Name(static_cast<Atom>(line.value[1] & 0xFFFF));
    // A bare word always has a text: none means the string table lost it.
    if (word.empty()) return STATUS_FATAL;
    const ColourWord* colour = nullptr;
    for (const ColourWord& c : kColours)
        if (EqualIgnoreCase(word, c.word)) {
            colour = &c;
            break;
        }
    if (!colour) return ERR_INVALID_PARAMETER;
    DrawingApi* drawing = nullptr;
    if (StatusCode status = DrawingTarget(line, drawing); status != STATUS_OK) return status;
    return DrawStatus(drawing->PaintClient(HandleOf(line, 0), colour->rgb));
}

} // namespace tavrin
