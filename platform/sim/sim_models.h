// The programs that WinExec starts on the simulated desktop, chosen by the first word of the
// command line with its folder and .EXE taken off, in any case:
//
// - notepad [FILE]: "Untitled - Notepad", or "FILE - Notepad" with the argument as written
//   (quotes around it dropped), class Notepad at (0, 0, 729, 546), an Edit child with the
//   focus, holding FILE's text when it can be read, Wine's menu. Exit (264) and
//   SC_CLOSE/WM_CLOSE close it, unasked even when the text changed; About (308) opens the modal
//   "About Notepad", which closes itself 1000 virtual ms later; Search (288) the modeless
//   "Find" dialog with the controls Wine's has. Save (258, Ctrl+S) writes the text to its file;
//   untitled, and for Save as (259), it opens the modal "Save As", whose Enter (or Save)
//   writes the text to the name typed (".txt" added when it has no extension) and retitles
//   the frame "NAME - Notepad" with the name's last part as typed; Esc (or Cancel) closes it.
// - testapp TITLE [mdi] [LOGFILE] [hidden]: the end-to-end tests' program. Underscores in
//   TITLE are blanks; class TargetFrame at (120, 80, 620, 440); with mdi an MDIClient holding
//   "Doc One", "Doc Two" and "doc three" (the last active and focused). It writes what it
//   receives to LOGFILE on the simulated drives, a line "MS EVENT" each with the tick count.
//   About (201) opens the modal "About Target", which closes itself 1000 virtual ms later;
//   Tile (301) and Cascade (302) lay out the documents; a new size fits the client to it.
// - progman: "Program Manager", class PMMain, an MDIClient with no documents, fitted to a new
//   size.
//
// Anything else gives 2 (file not found), or 11 (not a program) for a file that exists on the
// simulated drives and is not .EXE, .COM, .BAT or .PIF; a name without an extension stands for
// NAME.EXE.
#pragma once
#include <string>

#include "platform/file_api.h"
#include "platform/sim/sim_desktop.h"

namespace tavrin::sim {

// WinExec: 33 when started, else the error (0 when the desktop has no room for the windows).
unsigned StartProgram(SimDesktop& desktop, FileApi& files, const std::string& commandLine,
                      int show);

const SimMenu& NotepadMenu();
const SimMenu& TestAppMenu(bool mdi);

} // namespace tavrin::sim
