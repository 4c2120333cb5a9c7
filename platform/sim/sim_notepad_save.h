// How the simulated Notepad saves: its modal "Save As" dialog and the file it writes on the
// simulated drives.
#pragma once
#include <string>

#include "platform/file_api.h"
#include "platform/sim/sim_desktop.h"

namespace tavrin::sim {

// Control ids of the dialog, as the common dialog numbers them.
inline constexpr int SAVE_AS_NAME_EDIT = 0x480;

// Opens the modal "Save As" (#32770) owned by frame and disables the frame: a "File &name:"
// label, an empty name edit that has the focus, a "Save as &type:" label and list, and the
// "&Save" (IDOK) and "Cancel" (IDCANCEL) buttons. Returns the dialog, 0 when it cannot open.
Hwnd OpenSaveAs(SimDesktop& desktop, int program, Hwnd frame, int role);

// The name the dialog saves to: ".txt" added when its last part has no extension.
std::string SaveAsFileName(const std::string& typed);

// The frame's title for a saved file: the file's last part as typed, then " - Notepad".
std::string NotepadTitle(const std::string& fileName);

// Writes text to the file (relative names from the current directory), emptied first; false,
// with a log entry, when it cannot be written.
bool SaveNotepadText(SimDesktop& desktop, FileApi& files, const std::string& fileName,
                     const std::string& text);

// The text of a file for a Notepad started with it, cut at limit; empty when it cannot be read.
std::string LoadNotepadText(FileApi& files, const std::string& fileName, std::size_t limit);

} // namespace tavrin::sim
