// Everything of the simulated desktop together, installed as the core's platform.
#pragma once
#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/sim/sim_clipboard.h"
#include "platform/sim/sim_dde.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_dialogs.h"
#include "platform/sim/sim_drawing.h"
#include "platform/sim/sim_editor.h"
#include "platform/sim/sim_event_log.h"
#include "platform/sim/sim_files.h"
#include "platform/sim/sim_input.h"
#include "platform/sim/sim_network.h"
#include "platform/sim/sim_service.h"
#include "platform/sim/sim_system.h"

namespace tavrin::sim {

struct SimPlatform {
    explicit SimPlatform(std::string winIni)
        : system(std::move(winIni), files, desktop), editor(desktop) {
        desktop.SetEventLog(&events);
    }
    ~SimPlatform() { desktop.SetEventLog(nullptr); } // the log goes first
    SimPlatform(const SimPlatform&) = delete;
    SimPlatform& operator=(const SimPlatform&) = delete;
    void Install() {
        InstallPlatform({&desktop, &system, &files, &editor, &input,
                         servicePresent ? &service : nullptr, &dialogs, &clipboard, &dde, &network,
                         &drawing});
    }

    SimFiles files;     // first: the programs on the desktop write through it until they end
    SimDesktop desktop; // before system and editor, which reach it
    SimSystem system;
    SimEditor editor;
    SimEventLog events{desktop};
    SimInput input{desktop, events};
    SimService service{events};
    SimDialogs dialogs{files};
    SimClipboard clipboard{desktop, events};
    SimDde dde{desktop, events};
    SimNetwork network{events, files};
    SimDrawing drawing{desktop, events};
    // The system service is absent unless a host asks for it (before Install).
    bool servicePresent = false;
};

} // namespace tavrin::sim
