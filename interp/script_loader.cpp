#include "interp/script_loader.h"

#include <cstdio>
#include <vector>

#include "interp/ansi.h"
#include "interp/run_state.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

void Tell(const std::string& text) {
    WindowApi& w = *Os().windows;
    w.MessageBox(w.GetActiveWindow(), text, "Tavrin", MB_OK);
}

} // namespace

std::string WithDefaultExtension(const std::string& name) {
    std::size_t from = name.size() > 5 ? name.size() - 5 : 0;
    if (name.find('.', from) == std::string::npos) return name + ".TVR";
    return name;
}

bool LoadBatchScript(const std::string& name) {
    FileApi& files = *Os().files;
    char text[512];
    int dosError = 0;
    FileHandle f = files.OpenFile(name, OpenMode::Read, dosError);
    if (f == HFILE_ERROR) {
        std::snprintf(text, sizeof text, "Error %d opening %s.", dosError, name.c_str());
        Tell(text);
        return false;
    }
    long length = files.FileLength(f);
    if (length > MAX_SCRIPT_BYTES) {
        files.Close(f);
        std::snprintf(text, sizeof text, "Not enough memory to load %s.\n%s exceeds %ld bytes.",
                      name.c_str(), name.c_str(), MAX_SCRIPT_BYTES);
        Tell(text);
        return false;
    }
    g_scriptTitle = name;
    std::vector<char> block(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, 0);
    long got = length < 0 ? -1 : files.Read(f, block.data(), length);
    files.Close(f);
    if (got != length) {
        std::snprintf(text, sizeof text, "Error reading %s.", g_scriptTitle.c_str());
        Tell(text);
        return false;
    }
    std::string caption = g_scriptTitle;
    AnsiUpper(caption);
    EditorApi& editor = *Os().editor;
    editor.LoadEditorText(editor.MainWindow(), std::string_view(block.data(), static_cast<std::size_t>(length)),
                          "Tavrin - " + caption);
    return true;
}

} // namespace tavrin
