// Everything of the real Windows platform together, installed as the core's platform.
#pragma once
#include "platform/win32/win32.h"

#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_dde.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_drawing.h"
#include "platform/win32/win32_editor.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_input.h"
#include "platform/win32/win32_network.h"
#include "platform/win32/win32_service.h"
#include "platform/win32/win32_system.h"
#include "platform/win32/win32_windows.h"

namespace tavrin::win32 {

struct Win32Platform {
    Win32Platform() { input.PaceWith(&windows.Watcher()); }
    // Also loads the optional system-service provider.
    void Install() {
        InstallPlatform({&windows, &system, &files, &editor, &input,
                         service.Load() ? &service : nullptr, &dialogs, &clipboard, &dde, &network,
                         &drawing});
    }

    Win32Windows windows;
    Win32System system;
    Win32Files files;
    Win32Editor editor;
    Win32Input input;
    Win32SystemService service;
    Win32Dialogs dialogs;
    Win32Clipboard clipboard;
    Win32Dde dde;
    Win32Network network;
    Win32Drawing drawing;
};

// Whether another copy of the program runs (Win16's previous instance).
bool AnotherInstanceRuns();

// Win16's Yield let other programs run while we polled; Win32 runs them anyway, so a polling
// loop waits briefly for input instead, without taking any message.
void YieldBriefly();

} // namespace tavrin::win32
