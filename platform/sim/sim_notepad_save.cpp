/*
 * Puts up the Save As dialog as simulated windows, turns a typed name into a file name and a
 * title, and moves text between memory and the simulated drives. OpenSaveAs leaves its owner
 * disabled; nothing here enables it again or reads what was typed. Both name helpers share
 * LastPartStart, so they agree on where folders end. SaveNotepadText takes the name as given and
 * adds no extension, so SaveAsFileName has to come first where one is wanted.
 */
#include "platform/sim/sim_notepad_save.h"

#include <cstddef>

namespace tavrin::sim {

namespace {

// Beyond this the common dialog refuses the name (MAX_PATH with its terminator).
constexpr std::size_t kMaxPath = 259;

// Index just past the last separator or drive colon: 7 for "C:\A.B\NOTE", 0 for a bare name. A
// name ending in a separator gives its own size, which find and substr still accept.
std::size_t LastPartStart(const std::string& name) {
    std::size_t cut = name.find_last_of("\\/:");
    return cut == std::string::npos ? 0 : cut + 1;
}

} // namespace

Hwnd OpenSaveAs(SimDesktop& d, int program, Hwnd frame, int role) {
    NewWindow s;
    s.title = "Save As";
    s.className = "#32770";
    s.rect = {120, 110, 600, 410};
    s.owner = frame;
    s.program = program;
    s.role = role;
    Hwnd box = d.CreateWindow(s);
    // Checked before the frame is disabled, so a failure leaves the frame usable.
    if (!box) return 0;
    struct Control {
        const char* title;
        const char* className;
        int id;
    };
    static const Control controls[] = {
        {"File &name:", "Static", 0x442},    {"", "Edit", SAVE_AS_NAME_EDIT},
        {"Save as &type:", "Static", 0x441}, {"", "ComboBox", 0x470},
        {"&Save", "Button", IDOK},           {"Cancel", "Button", IDCANCEL},
    };
    Hwnd edit = 0;
    int row = 0;
    for (const Control& c : controls) {
        NewWindow child;
        child.title = c.title;
        child.className = c.className;
        // Rows are 12 high and 14 apart, offset from the dialog's own corner: row 2 runs from 338
        // to 350.
        child.rect = {s.rect.left + 10, s.rect.top + 200 + 14 * row, s.rect.left + 300,
                      s.rect.top + 212 + 14 * row};
        ++row;
        child.parent = box;
        child.program = program;
        child.id = c.id;
        child.visible = true;
        Hwnd h = d.CreateWindow(child);
        if (c.id == SAVE_AS_NAME_EDIT) edit = h;
    }
    if (SimWindow* w = d.Find(box)) w->lastFocus = edit;
    d.EnableWindow(frame, false);
    d.ApplyShow(box, SW_SHOWNORMAL);
    return box;
}

std::string SaveAsFileName(const std::string& typed) {
    // The search starts at the last part, so the dot in "C:\A.B\NOTE" does not count and ".txt" is
    // added. "NOTE." already has a dot and stays as it is.
    if (typed.find('.', LastPartStart(typed)) != std::string::npos) return typed;
    return typed + ".txt";
}

std::string NotepadTitle(const std::string& fileName) {
    return fileName.substr(LastPartStart(fileName)) + " - Notepad";
}

bool SaveNotepadText(SimDesktop& d, FileApi& files, const std::string& fileName,
                     const std::string& text) {
    int error = 0;
    // An overlong name counts as a failed open without reaching the drives, so error keeps its 0.
    FileHandle f = fileName.size() > kMaxPath ? HFILE_ERROR
                                              : files.OpenFile(fileName, OpenMode::Create, error);
    bool saved = f != HFILE_ERROR;
    if (saved) {
        // A short write is a failure too; the file is closed either way.
        saved = files.Write(f, text.data(), static_cast<long>(text.size())) ==
                static_cast<long>(text.size());
        files.Close(f);
    }
    d.Record(saved ? "Notepad: saved " + std::to_string(text.size()) + " bytes to \"" + fileName +
                         "\""
                   : "Notepad: \"" + fileName + "\" cannot be saved (DOS error " +
                         std::to_string(error) + ")");
    return saved;
}

std::string LoadNotepadText(FileApi& files, const std::string& fileName, std::size_t limit) {
    int error = 0;
    FileHandle f = files.OpenFile(fileName, OpenMode::Read, error);
    if (f == HFILE_ERROR) return {};
    std::string text;
    char buffer[4096];
    // Whole blocks are read, so text can pass the limit and is cut after the loop: with a limit of
    // 5000, two full reads give 8192. A failed read keeps what came before it.
    while (text.size() < limit) {
        long n = files.Read(f, buffer, static_cast<long>(sizeof buffer));
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    files.Close(f);
    if (text.size() > limit) text.resize(limit);
    return text;
}

} // namespace tavrin::sim
