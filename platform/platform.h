// The seam: every call the core makes to the outside goes through these interfaces.
#pragma once
#include "platform/clipboard_api.h"
#include "platform/dde_api.h"
#include "platform/dialog_api.h"
#include "platform/drawing_api.h"
#include "platform/editor_api.h"
#include "platform/file_api.h"
#include "platform/input_api.h"
#include "platform/network_api.h"
#include "platform/system_api.h"
#include "platform/window_api.h"

namespace tavrin {

struct Platform {
    WindowApi* windows = nullptr;
    SystemApi* system = nullptr;
    FileApi* files = nullptr;
    EditorApi* editor = nullptr;
    InputApi* input = nullptr;
    // Null: no system service is present.
    SystemServiceApi* service = nullptr;
    DialogApi* dialogs = nullptr;
    // Null: the host has none, and the commands answer that they cannot be used.
    ClipboardApi* clipboard = nullptr;
    DdeApi* dde = nullptr;
    NetworkApi* network = nullptr;
    DrawingApi* drawing = nullptr;
};

// Installed once by the host before any script runs.
void InstallPlatform(const Platform& platform);
const Platform& Os();

} // namespace tavrin
