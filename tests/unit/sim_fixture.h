// A simulated desktop installed as the platform, over fresh interpreter state, for unit tests.
//
//   TEST_F(SimFixture, Something) { sim.desktop.AddWindow("Notepad"); ... }
//
// Parameterised suites derive from SimFixtureWithParam<Row>. Tests that need the set-up without
// a fixture class can hold a SimEnvironment instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "interp/atoms.h"
#include "interp/run_state.h"
#include "interp/variables.h"
#include "platform/platform.h"
#include "platform/sim/sim_platform.h"

namespace tavrin::test {

// A folder of its own under the host's temporary directory, removed with its content.
class TempFolder {
  public:
    TempFolder() {
        namespace fs = std::filesystem;
        std::random_device seed;
        std::mt19937 random(seed());
        fs::path base = fs::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            char name[40];
            std::snprintf(name, sizeof name, "tavrin-unit-%08x", static_cast<unsigned>(random()));
            std::error_code ec;
            if (fs::create_directory(base / name, ec)) {
                path_ = base / name;
                return;
            }
        }
        ADD_FAILURE() << "cannot create a temporary folder under " << base;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The host path of a name inside the folder.
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // Writes a file inside the folder and returns its path.
    std::string Write(const std::string& name, const std::string& content) const {
        std::string file = File(name);
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

  private:
    std::filesystem::path path_;
};

// The clock every fixture starts with: Sunday 7 March 1993, 9:05:07.
inline sim::SimClock FixtureClock() {
    return sim::SimClock{{1993, 3, 7, 0}, {9, 5, 7}};
}

// Builds and installs the simulated platform with its WIN.INI in a fresh folder, and gives the
// interpreter's process-wide state a clean start; undoes both at the end.
class SimEnvironment {
  public:
    SimEnvironment() : sim(temp.Write("WIN.INI", "[windows]\r\n")) {
        sim.system.SetClock(FixtureClock());
        sim.Install();
        ResetInterpreterState();
    }
    ~SimEnvironment() {
        ResetInterpreterState();
        // The platform dies with this object; nothing may reach it afterwards.
        InstallPlatform({});
    }
    SimEnvironment(const SimEnvironment&) = delete;
    SimEnvironment& operator=(const SimEnvironment&) = delete;

    TempFolder temp; // first: the platform's WIN.INI lives in it
    sim::SimPlatform sim;

  private:
    static void ResetInterpreterState() {
        Atoms().Reset();
        ClearVariables();
        g_fileCounter = 0;
        g_lineCounter = 0;
        g_commandLine.clear();
        g_run.errLine = 0;
        g_run.errVal = 0;
    }
};

template <class Base> class BasicSimFixture : public Base {
  protected:
    SimEnvironment env;
    sim::SimPlatform& sim = env.sim;
    const TempFolder& temp = env.temp;
};

using SimFixture = BasicSimFixture<::testing::Test>;
template <class Param> using SimFixtureWithParam = BasicSimFixture<::testing::TestWithParam<Param>>;

// Fills the global atom table with texts of its own, so that the next new text gets no atom.
// Texts already in the table still gain references. Returns how many atoms were made.
inline int FillAtomTable() {
    int made = 0;
    for (int i = 0;; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "\x01 filler %d", i);
        if (!Atoms().AddAtom(text)) break;
        ++made;
    }
    return made;
}

} // namespace tavrin::test
