/*
 * Reads a script file whole and hands it to the editor, turning each kind of failure into a
 * message box text. LoadBatchScript drives the steps: read, report or caption, then load. The
 * script title is shared state that the read sets and that both the read-failure message and the
 * caption use afterwards.
 */
#include "interp/script_loader.h"

#include <cstdio>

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
    // Names of five characters or fewer are searched whole. "A.SCRIPT" gains the extension,
    // because its last five characters, "CRIPT", hold no dot.
    std::size_t from = name.size() > 5 ? name.size() - 5 : 0;
    if (name.find('.', from) == std::string::npos) return name + ".TVR";
    return name;
}

ScriptRead ReadScriptFile(const std::string& name, std::string& text, int& dosError) {
    FileApi& files = *Os().files;
    dosError = 0;
    FileHandle f = files.OpenFile(name, OpenMode::Read, dosError);
    if (f == HFILE_ERROR) return ScriptRead::OpenFailed;
    long length = files.FileLength(f);
    if (length > MAX_SCRIPT_BYTES) {
        files.Close(f);
        return ScriptRead::TooLarge;
    }
    // Set before the read, so a failed read still leaves the new title, which its message then
    // names.
    g_scriptTitle = name;
    text.assign(static_cast<std::size_t>(length < 0 ? 0 : length), '\0');
    long got = length < 0 ? -1 : files.Read(f, text.data(), length);
    files.Close(f);
    return got == length ? ScriptRead::Ok : ScriptRead::ReadFailed;
}

std::string ScriptReadMessage(ScriptRead result, const std::string& name, int dosError) {
    // snprintf cuts a message that would overflow this buffer, so a very long name is shortened.
    char message[1024];
    switch (result) {
    case ScriptRead::OpenFailed:
        std::snprintf(message, sizeof message, "Error %d opening %s.", dosError, name.c_str());
        break;
    case ScriptRead::TooLarge:
        std::snprintf(message, sizeof message,
                      "Not enough memory to load %s.\n%s exceeds %ld bytes.", name.c_str(),
                      name.c_str(), MAX_SCRIPT_BYTES);
        break;
    case ScriptRead::ReadFailed:
        std::snprintf(message, sizeof message, "Error reading %s.", g_scriptTitle.c_str());
        break;
    case ScriptRead::Ok:
        return {};
    }
    return message;
}

bool LoadBatchScript(const std::string& name) {
    std::string text;
    int dosError = 0;
    ScriptRead result = ReadScriptFile(name, text, dosError);
    // A failure returns before the editor is touched, so its present text stays.
    if (result != ScriptRead::Ok) {
        Tell(ScriptReadMessage(result, name, dosError));
        return false;
    }
    // Upper-casing works on a copy, so g_scriptTitle keeps the case it was given.
    std::string caption = g_scriptTitle;
    AnsiUpper(caption);
    EditorApi& editor = *Os().editor;
    editor.LoadEditorText(editor.MainWindow(), text, "Tavrin - " + caption);
    return true;
}

} // namespace tavrin
