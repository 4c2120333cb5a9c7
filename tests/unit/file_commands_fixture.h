// Command lines run one by one over simulated drives in the fixture's folder: C: is the folder
// C inside it, D: the folder D.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/run_reset.h"
#include "interp/dispatch.h"
#include "interp/parse_line.h"
#include "interp/run_state.h"
#include "interp/variables.h"
#include "sim_fixture.h"

namespace tavrin::test {

// Files whose reads, writes and opens fail on demand, and that keep the sizes asked of them.
class FaultyFiles : public sim::SimFiles {
  public:
    std::string refuseToOpen;  // a name (as passed) that cannot be opened for reading
    int failReadNumber = 0;    // the read (counted from 1) that fails; 0: none
    long shortWriteAfter = -1; // bytes written before writes come up short; -1: none
    std::vector<long> reads;   // sizes read
    std::vector<long> writes;  // sizes written

    FileHandle OpenFile(const std::string& name, OpenMode mode, int& dosError) override {
        if (mode == OpenMode::Read && name == refuseToOpen) {
            dosError = 5;
            return HFILE_ERROR;
        }
        return SimFiles::OpenFile(name, mode, dosError);
    }
    long Read(FileHandle file, char* buffer, long count) override {
        if (static_cast<int>(reads.size()) + 1 == failReadNumber) {
            reads.push_back(-1);
            return -1;
        }
        long got = SimFiles::Read(file, buffer, count);
        reads.push_back(got);
        return got;
    }
    long Write(FileHandle file, const char* buffer, long count) override {
        if (shortWriteAfter >= 0) {
            long room = shortWriteAfter - written_;
            if (room < count) count = room < 0 ? 0 : room;
        }
        long put = SimFiles::Write(file, buffer, count);
        written_ += put > 0 ? put : 0;
        writes.push_back(put);
        return put;
    }

  private:
    long written_ = 0;
};

class FileCommandTest : public SimFixture {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(Host("C:"));
        std::filesystem::create_directories(Host("D:"));
        for (sim::SimFiles* f : {&sim.files, static_cast<sim::SimFiles*>(&faulty)}) {
            f->MapDrive('C', Host("C:").string());
            f->MapDrive('D', Host("D:").string());
        }
        ResetCommandRunState();
    }
    void TearDown() override { ResetCommandRunState(); }

    // Runs the faulty files instead of the plain ones.
    void UseFaultyFiles() {
        InstallPlatform({&sim.desktop, &sim.system, &faulty, &sim.editor});
        ResetCommandRunState();
    }

    // Parses and carries out one line; skipped lines and assignments give STATUS_OK.
    StatusCode Run(const std::string& text) {
        line_.code = 0;
        line_.count = 0;
        StatusCode s = ParseLine(text.c_str(), line_);
        if (s == STATUS_OK)
            s = Dispatch(line_);
        else if (s == STATUS_SKIP || s == STATUS_ASSIGNED)
            s = STATUS_OK;
        ReleaseLineAtoms(line_);
        return s;
    }

    // The host path of "C:" or "D:" followed by a relative path with slashes.
    std::filesystem::path Host(const std::string& dosLike) const {
        std::filesystem::path p = temp.Path() / dosLike.substr(0, 1);
        if (dosLike.size() > 2) p /= dosLike.substr(2);
        return p;
    }
    void Make(const std::string& dosLike, const std::string& content = "x") const {
        std::filesystem::path p = Host(dosLike);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    std::string Content(const std::string& dosLike) const {
        std::ifstream in(Host(dosLike), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool Exists(const std::string& dosLike) const { return std::filesystem::exists(Host(dosLike)); }
    // The host names in a folder, sorted.
    std::vector<std::string> Listing(const std::string& dosLike) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Host(dosLike)))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string Element(int index) {
        char buffer[MAX_LINE + 1];
        int n = ReadString(VAR_STRING | VAR_ELEMENT, static_cast<std::int16_t>(index), buffer);
        return {buffer, static_cast<std::size_t>(n)};
    }
    static std::string Named(char letter) {
        char buffer[MAX_LINE + 1];
        int n = ReadString(VAR_STRING, static_cast<std::int16_t>(letter - 'A'), buffer);
        return {buffer, static_cast<std::size_t>(n)};
    }
    std::string Place() const { return Os().files->GetCurrentDirectory(); }

    FaultyFiles faulty;

  private:
    ParsedLine line_;
};

} // namespace tavrin::test
