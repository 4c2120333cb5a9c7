// Interpreter speed and memory, measured in tavrin-run: prints lines per second and ratios.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Result {
    unsigned long long lines = 0;
    double seconds = 0;
    long maxRssKb = 0;
    double LinesPerSecond() const { return seconds > 0 ? lines / seconds : 0; }
};

fs::path g_dir;

void Write(const std::string& name, const std::string& text) {
    std::ofstream(g_dir / name, std::ios::binary) << text;
}

// Runs tavrin-run --stats on a script and reads the lines and time it reports.
Result Run(const std::string& name) {
    fs::path err = g_dir / (name + ".err");
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen(err.c_str(), "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "r", stdin);
        std::string ini = (g_dir / "WIN.INI").string();
        setenv("TAVRIN_WIN_INI", ini.c_str(), 1);
        std::string script = (g_dir / name).string();
        execl(TAVRIN_RUN, TAVRIN_RUN, "--stats", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Result r;
    r.maxRssKb = usage.ru_maxrss;
    std::ifstream in(err);
    std::string word;
    while (in >> word) {
        if (word == "lines") in >> r.lines;
        if (word == "seconds") in >> r.seconds;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || r.lines == 0) {
        std::cerr << name << ": the run failed\n";
        fs::remove_all(g_dir);
        std::exit(1);
    }
    return r;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l + "\r\n";
    return out;
}

std::string GotoScript(int totalLines) {
    std::vector<std::string> lines;
    // Short filler lines: 5000 of them must fit in a 32767-byte script.
    for (int i = 0; i < totalLines - 4; ++i)
        lines.push_back(";" + std::to_string(i % 10));
    lines.push_back("!K = 0");
    lines.push_back(":Top");
    lines.push_back("!K = !K + 1");
    lines.push_back("IF !K < 500000 THEN GOTO Top");
    return Lines(lines);
}

std::string AssignScript(int iterations) {
    return Lines({"FOR !I = 1 TO " + std::to_string(iterations),
                  "$A = \"a quoted text assigned again and again\"", "NEXT"});
}

// Boxes shown in a loop: FOR stops at 32767, so a million takes two loops.
std::string BoxScript(int outer, int inner) {
    return Lines({"FOR #O = 1 TO " + std::to_string(outer),
                  "FOR #I = 1 TO " + std::to_string(inner), "MESSAGE \"x\"", "NEXT", "NEXT"});
}

} // namespace

int main() {
    g_dir = fs::temp_directory_path() / ("tavrin-bench-" + std::to_string(getpid()));
    fs::create_directories(g_dir);

    Write("assign.tvr", Lines({"FOR !O = 1 TO 200", "FOR #I = 1 TO 10000", "#K = #K + 1", "NEXT",
                               "#K = 0", "NEXT"}));
    Write("compare.tvr", Lines({"$A = \"Yes\"", "FOR !O = 1 TO 200", "FOR #I = 1 TO 10000",
                                "IF $A EI \"yes\" THEN #K = 1", "NEXT", "NEXT"}));
    Write("goto_short.tvr", GotoScript(10));
    Write("goto_long.tvr", GotoScript(5000));
    Write("strings_1m.tvr", AssignScript(1000000));
    Write("strings_1k.tvr", AssignScript(1000));
    Write("boxes_1m.tvr", BoxScript(1000, 1000));
    Write("boxes_1k.tvr", BoxScript(1, 1000));

    Result assign = Run("assign.tvr");
    Result compare = Run("compare.tvr");
    Result gotoShort = Run("goto_short.tvr");
    Result gotoLong = Run("goto_long.tvr");
    Result strings = Run("strings_1m.tvr");
    Result stringsSmall = Run("strings_1k.tvr");
    Result boxes = Run("boxes_1m.tvr");
    Result boxesSmall = Run("boxes_1k.tvr");

    std::printf("(1) FOR loop, body #K = #K + 1:        %6.2f million lines/s\n",
                assign.LinesPerSecond() / 1e6);
    std::printf("(2) FOR loop, body IF $A EI \"yes\":      %6.2f million lines/s\n",
                compare.LinesPerSecond() / 1e6);
    std::printf("(3) GOTO loop, 10-line script:          %6.2f million lines/s\n",
                gotoShort.LinesPerSecond() / 1e6);
    std::printf("    GOTO loop, 5000-line script:        %6.2f million lines/s\n",
                gotoLong.LinesPerSecond() / 1e6);
    std::printf("    time per line, 5000 against 10 lines: %.2f\n",
                gotoShort.LinesPerSecond() / gotoLong.LinesPerSecond());
    std::printf("(4) string assignment, 1000000 times:   %6.2f million lines/s\n",
                strings.LinesPerSecond() / 1e6);
    std::printf("    peak memory, 1000000 against 1000 iterations: %ld KB / %ld KB = %.2f\n",
                strings.maxRssKb, stringsSmall.maxRssKb,
                static_cast<double>(strings.maxRssKb) / static_cast<double>(stringsSmall.maxRssKb));
    std::printf("(5) message boxes, peak memory of 1000000 against 1000 boxes: %ld KB / %ld KB = "
                "%.2f\n",
                boxes.maxRssKb, boxesSmall.maxRssKb,
                static_cast<double>(boxes.maxRssKb) / static_cast<double>(boxesSmall.maxRssKb));
    fs::remove_all(g_dir);
    return 0;
}
