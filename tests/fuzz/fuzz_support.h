// What both fuzz targets share: a folder of their own and a way to fail loudly.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tavrin::fuzz {

// Reports a broken promise and aborts, so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "tavrin fuzz: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// A new, empty folder under the host's temporary directory, made once per process. It is
// removed when the process ends normally; after a failure it stays, for a look.
inline const std::filesystem::path& ProcessFolder() {
    // Never destroyed, so that the removal at exit can still read it.
    static const std::filesystem::path* folder = [] {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "tavrin-fuzz-XXXXXX").string();
        if (ec || !mkdtemp(pattern.data())) Fail("cannot make a temporary folder");
        auto* made = new std::filesystem::path(pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ProcessFolder(), ignored);
        });
        return made;
    }();
    return *folder;
}

} // namespace tavrin::fuzz
