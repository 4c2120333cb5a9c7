// Everything of the simulated desktop together, installed as the core's platform.
#pragma once
#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_editor.h"
#include "platform/sim/sim_files.h"
#include "platform/sim/sim_system.h"

namespace tavrin::sim {

struct SimPlatform {
    explicit SimPlatform(std::string winIni) : system(std::move(winIni), files), editor(desktop) {}
    void Install() { InstallPlatform({&desktop, &system, &files, &editor}); }

    SimDesktop desktop;
    SimFiles files; // before system, which names its files through it
    SimSystem system;
    SimEditor editor;
};

} // namespace tavrin::sim
