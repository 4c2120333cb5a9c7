// Desktop files: how a run's simulated desktop looks when it starts and what happens on it
// at set virtual times. One statement a line, `#` starts a comment, texts in double quotes,
// keywords in any case:
//
//   screen W H                      the screen size (1 to 32767)
//   ticks N                         the tick count at the start (0 to 4294967295, or 0x...)
//   multimedia off                  no multimedia library
//   multimedia nosndplaysound       the library without sndPlaySound
//   run "COMMAND LINE" [SHOW]       a program started before the run (SHOW 0 to 11, default 1)
//   window "TITLE" [class C] [rect L T R B] [hidden] [minimized|maximized]
//                                   a plain window (class SimWindow, rect 0 0 639 479)
//   active "TITLE"                  the window active when the run starts
//   at MS ACTION "TEXT"             at MS virtual ms after the start: run the command line, or
//                                   close, maximize, minimize, restore, hide, show or activate
//                                   the window whose title begins with TEXT (any case)
//   at MS break                     Ctrl+Break
//
// screen, ticks and multimedia apply first; the rest in file order. Windows named here lie
// below the main window, each opened above the previous. Without `active` the topmost visible
// window opened here becomes active when the run hides the main window; with none, nothing is.
// An `at` event whose window is not there does nothing.
#pragma once
#include <string>
#include <string_view>

#include "platform/sim/sim_platform.h"

namespace tavrin::sim {

struct DesktopFileError {
    int line = 0; // 0: the file itself
    std::string message;
};

// Sets the platform's desktop up from the statements in text; false at the first bad line,
// checked before anything is applied unless the fault shows only when applied (a program that
// does not start, an `active` title that no window has).
bool ApplyDesktopText(std::string_view text, SimPlatform& platform, DesktopFileError& error);
// The same for a host file.
bool LoadDesktopFile(const std::string& hostPath, SimPlatform& platform, DesktopFileError& error);

} // namespace tavrin::sim
