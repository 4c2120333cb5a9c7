// Interpreter speed and memory: tavrin-run against python3 and perl running the same loops, in
// one run. Prints nanoseconds per statement, their ratios, start-up against dash, the GOTO loop's
// time per statement in a long script against a short one, and peak memory.
//
// A statement is one line that the loop runs, counted the same way in every language: the
// loop's body and the line that goes round again (NEXT, or the loop's header), but not labels
// and comments. Every workload runs the same number of iterations in each language, so each
// is timed as (run time - start-up time) / statements, where start-up time is that of an empty
// program of the same language. Every figure is the least of several runs.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

// The child's environment is passed to posix_spawnp by hand, so whatever main sets with setenv
// reaches every program started here.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Scratch folder for every script and for the children's standard error. main sets it before the
// first Write or Spawn; it is removed at the end of main or by Fail.
fs::path g_dir;
// main may replace this before any timing. Fastest reads it as a default argument, which is
// evaluated at each call, so the new value applies there too.
int g_runs = 5;

// The temporary stream closes at the end of the statement, so the file is complete before a child
// opens it. Binary mode keeps the line ends exactly as the caller built them.
void Write(const std::string& name, const std::string& text) {
    std::ofstream(g_dir / name, std::ios::binary) << text;
}

struct Outcome {
    // Stays false unless the child was started and ended by itself with exit code 0.
    bool ok = false;
    double seconds = 0;
    // Peak resident memory of this one child; Linux reports ru_maxrss in kilobytes.
    long maxRssKb = 0;
    unsigned long long lines = 0; // reported by tavrin-run --stats
};

// Runs argv with standard output and input on /dev/null and standard error into a file.
Outcome Spawn(const std::vector<std::string>& argv) {
    // One file serves every run. That works because Spawn waits for its child and reads the file
    // before it returns, so two calls must not overlap.
    fs::path err = g_dir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Truncating matters: a line count left by an earlier run would otherwise be read as this
    // run's.
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    // The pointers lead into argv's own strings, so argv must stay unchanged until the spawn
    // returns. The cast is there because the spawn call takes char* const[].
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end in a null pointer.
    args.push_back(nullptr);
    Outcome out;
    // The clock runs from before process creation until the child has been reaped. That fixed cost
    // is also in the empty program's time, so subtracting the one from the other takes it out.
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // The p form searches PATH, which a bare name such as dash needs. On failure there is no child
    // to wait for and the default Outcome says so.
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return out;
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this child alone. RUSAGE_CHILDREN would give the largest peak of
    // all children so far, and a small run after a big one would show the big one's memory.
    wait4(pid, &status, 0, &usage);
    // Taken before standard error is parsed, so that reading the file is not timed.
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&actions);
    // A child ended by a signal has no exit code, so WIFEXITED is tested first.
    out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.seconds = took.count();
    out.maxRssKb = usage.ru_maxrss;
    std::ifstream in(err);
    std::string word;
    // Takes the number that follows the word "lines", the last one if there are several. Without
    // such a word the count stays 0.
    while (in >> word)
        if (word == "lines") in >> out.lines;
    return out;
}

// The least time of g_runs runs; nothing when a run fails.
std::optional<double> Fastest(const std::vector<std::string>& argv, int runs = g_runs) {
    // Larger than any real run in seconds, so the first run always replaces it. runs must be at
    // least 1, or this value itself would be returned.
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        Outcome o = Spawn(argv);
        // One failed run discards the whole figure, since a run that stopped early would look
        // fast.
        if (!o.ok) return std::nullopt;
        best = std::min(best, o.seconds);
    }
    return best;
}

// Sorts its own copy. With an even count it takes the upper of the two middle values: of 200
// times, index 100, the 101st smallest. The list must not be empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times the whole life of the process, as Fastest does, but returns the median; one failed run
// gives nothing.
std::optional<double> MedianStartUp(const std::vector<std::string>& argv, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        Outcome o = Spawn(argv);
        if (!o.ok) return std::nullopt;
        times.push_back(o.seconds);
    }
    return Median(times);
}

// The interpreter's real executable, so that a wrapper (pyenv's shims) adds no time of its own.
std::string Executable(const std::string& command, const std::string& query) {
    // The line goes through the shell, so query has to bring its own quotes. Complaints about a
    // missing command are dropped, and the empty output tells the same.
    std::string line = command + " " + query + " 2>/dev/null";
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return {};
    char buffer[4096] = {};
    std::string path;
    if (std::fgets(buffer, sizeof buffer, pipe)) path = buffer;
    pclose(pipe);
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
        path.pop_back();
    // An empty result means no usable interpreter; main then skips that language and its columns
    // show "-".
    return path.empty() || !fs::exists(path) ? std::string() : path;
}

// Every line gets the end mark, the last one included.
std::string Lines(const std::vector<std::string>& lines, const char* end) {
    std::string out;
    for (const std::string& l : lines)
        out += l + end;
    return out;
}

// With CR LF each comment is 4 bytes in the tavrin script, so 4996 of them take 19984 bytes and
// leave ample room for the loop.
std::vector<std::string> Comments(int count, const std::string& mark) {
    std::vector<std::string> lines;
    // Short comment lines: 5000 of them must fit in a 32767-byte script.
    for (int i = 0; i < count; ++i)
        lines.push_back(mark + std::to_string(i % 10));
    return lines;
}

// One loop written in three languages, as lines without line ends. The three versions must run the
// same number of iterations, because statements divides the time of each of them.
struct Workload {
    std::string title;
    // Stem of the three script files that main writes.
    std::string name;
    std::vector<std::string> tavrin, python, perl;
    double statements = 0;
};

// The order is part of the contract: main picks the short and the long GOTO loop as rows 2 and 3,
// so a workload inserted before them changes that comparison.
std::vector<Workload> Workloads() {
    std::vector<Workload> w;
    // Counts two lines for each inner pass, 2 * 200 * 10000 = 4000000. The few hundred outer lines
    // are left out as too few to matter. Clearing the counter after each outer pass keeps it at
    // 10000 or below in all three languages.
    w.push_back(
        {"(1) counting loop, #K = #K + 1",
         "count",
         {"FOR !O = 1 TO 200", "FOR #I = 1 TO 10000", "#K = #K + 1", "NEXT", "#K = 0", "NEXT"},
         {"k = 0", "for o in range(200):", "    for i in range(10000):", "        k = k + 1",
          "    k = 0"},
         {"my $k = 0;", "for my $o (1 .. 200) {", "    for my $i (1 .. 10000) {",
          "        $k = $k + 1;", "    }", "    $k = 0;", "}"},
         2.0 * 200 * 10000});
    // The two texts differ only in case. EI finds them equal, so Python and Perl lower the case
    // first to do the same work. The IF line counts as one statement together with its THEN part.
    w.push_back(
        {"(2) string compare, IF $A EI \"yes\"",
         "compare",
         {"$A = \"Yes\"", "FOR !O = 1 TO 200", "FOR #I = 1 TO 10000",
          "IF $A EI \"yes\" THEN #K = 1", "NEXT", "NEXT"},
         {"a = \"Yes\"", "k = 0", "for o in range(200):", "    for i in range(10000):",
          "        if a.lower() == \"yes\": k = 1"},
         {"my $s = \"Yes\";", "my $k = 0;", "for my $o (1 .. 200) {",
          "    for my $i (1 .. 10000) {", "        $k = 1 if lc($s) eq \"yes\";", "    }", "}"},
         2.0 * 200 * 10000});
    // Four code lines follow the comments, which gives scripts of 10 and 5000 lines.
    for (int comments : {6, 4996}) {
        std::vector<std::string> t = Comments(comments, ";");
        // The test comes after the addition: the pass that makes !K 499999 still jumps back, the
        // one that makes it 500000 falls through. That is 500000 passes, as in the while loops,
        // and 1000000 statements, since the label is not counted.
        for (const char* l : {"!K = 0", ":Top", "!K = !K + 1", "IF !K < 500000 THEN GOTO Top"})
            t.push_back(l);
        std::vector<std::string> py = Comments(comments, "#");
        for (const char* l : {"k = 0", "while k < 500000:", "    k = k + 1"})
            py.push_back(l);
        std::vector<std::string> pl = Comments(comments, "#");
        for (const char* l : {"my $k = 0;", "while ($k < 500000) {", "    $k = $k + 1;", "}"})
            pl.push_back(l);
        w.push_back({comments < 10 ? "(3) GOTO loop, 10-line script"
                                   : "(3) GOTO loop, after 5000 comment lines",
                     comments < 10 ? "goto_short" : "goto_long", t, py, pl, 2.0 * 500000});
    }
    w.push_back(
        {"(4) string assignment, $A = \"...\"",
         "assign",
         {"FOR !I = 1 TO 1000000", "$A = \"a quoted text assigned again and again\"", "NEXT"},
         {"for i in range(1000000):", "    a = \"a quoted text assigned again and again\""},
         {"my $a;", "for my $i (1 .. 1000000) {",
          "    $a = \"a quoted text assigned again and again\";", "}"},
         2.0 * 1000000});
    return w;
}

// The loop of workload 4 with a free count, so that the two memory runs differ in nothing but the
// number of assignments.
std::string AssignScript(int iterations) {
    return Lines({"FOR !I = 1 TO " + std::to_string(iterations),
                  "$A = \"a quoted text assigned again and again\"", "NEXT"},
                 "\r\n");
}

// Boxes shown in a loop: FOR stops at 32767, so a million takes two loops.
std::string BoxScript(int outer, int inner) {
    // Shows outer * inner boxes; each of the two counts must respect the FOR limit by itself.
    return Lines({"FOR #O = 1 TO " + std::to_string(outer),
                  "FOR #I = 1 TO " + std::to_string(inner), "MESSAGE \"x\"", "NEXT", "NEXT"},
                 "\r\n");
}

std::string Figure(std::optional<double> ns) {
    char buffer[32];
    // A missing figure prints as a dash, so the table keeps its columns when an interpreter is
    // absent.
    if (!ns) return "-";
    std::snprintf(buffer, sizeof buffer, "%.1f", *ns);
    return buffer;
}

std::string Ratio(std::optional<double> a, std::optional<double> b) {
    char buffer[32];
    // The divisor can be zero or below, because start-up time has been subtracted from it; such a
    // ratio would mean nothing.
    if (!a || !b || *b <= 0) return "-";
    std::snprintf(buffer, sizeof buffer, "%.2f", *a / *b);
    return buffer;
}

void Fail(const std::string& what) {
    std::cerr << what << "\n";
    // std::exit does not return to main, so the removal at main's end would be skipped; the folder
    // has to go here.
    fs::remove_all(g_dir);
    std::exit(1);
}

} // namespace

int main() {
    // atoi gives 0 for text that is not a number, and max turns that into one run.
    if (const char* runs = std::getenv("TAVRIN_BENCH_RUNS")) g_runs = std::max(1, std::atoi(runs));
    // The process id keeps two benchmarks running at once out of each other's files.
    g_dir = fs::temp_directory_path() / ("tavrin-bench-" + std::to_string(getpid()));
    fs::create_directories(g_dir);
    // Must come before the first Spawn, since children take their environment as it is at that
    // moment.
    setenv("TAVRIN_WIN_INI", (g_dir / "WIN.INI").c_str(), 1);
    const std::string run = TAVRIN_RUN;
    const std::string python = Executable("python3", "-c 'import sys; print(sys.executable)'");
    const std::string perl = Executable("perl", "-e 'print $^X'");

    Write("empty.tvr", "");
    Write("empty.py", "");
    Write("empty.pl", "");
    // A first run makes WIN.INI, so that no timed run writes it.
    Spawn({run, (g_dir / "empty.tvr").string()});
    // Twenty runs, because this figure is subtracted from every tavrin row: an error of 1 ms
    // spread over 4000000 statements shifts a result by 0.25 ns.
    std::optional<double> tavrinEmpty = Fastest({run, (g_dir / "empty.tvr").string()}, 20);
    std::optional<double> pythonEmpty, perlEmpty;
    if (!python.empty()) pythonEmpty = Fastest({python, (g_dir / "empty.py").string()}, 20);
    if (!perl.empty()) perlEmpty = Fastest({perl, (g_dir / "empty.pl").string()}, 20);
    // Python and Perl may be absent, but without tavrin-run's own start-up time no row can be
    // worked out.
    if (!tavrinEmpty) Fail("tavrin-run failed on an empty script");

    struct Row {
        std::string title;
        std::optional<double> tavrin, python, perl;
    };
    std::vector<Row> rows;
    for (const Workload& w : Workloads()) {
        Write(w.name + ".tvr", Lines(w.tavrin, "\r\n"));
        Write(w.name + ".py", Lines(w.python, "\n"));
        Write(w.name + ".pl", Lines(w.perl, "\n"));
        std::string script = (g_dir / (w.name + ".tvr")).string();
        // An extra run, not timed, that asks for the line count, so the timed runs go without
        // --stats.
        Outcome check = Spawn({run, "--stats", script});
        // Guards against a script that exits with 0 without having looped. The count may be higher
        // than statements, as outer lines are left out of that, but not lower.
        if (!check.ok || check.lines < w.statements) Fail(w.name + ".tvr: the run failed");
        // For example, 0.21 s in total less 0.01 s of start-up over 4000000 statements is 50 ns.
        auto perStatement = [&](std::optional<double> total,
                                std::optional<double> empty) -> std::optional<double> {
            if (!total || !empty) return std::nullopt;
            return (*total - *empty) / w.statements * 1e9;
        };
        Row row{w.title, {}, {}, {}};
        row.tavrin = perStatement(Fastest({run, script}), tavrinEmpty);
        if (!python.empty())
            row.python =
                perStatement(Fastest({python, (g_dir / (w.name + ".py")).string()}), pythonEmpty);
        if (!perl.empty())
            row.perl =
                perStatement(Fastest({perl, (g_dir / (w.name + ".pl")).string()}), perlEmpty);
        // After this every stored row has a tavrin figure, which the counting below relies on when
        // it dereferences it unchecked.
        if (!row.tavrin) Fail(w.name + ".tvr: the run failed");
        rows.push_back(row);
    }

    std::printf("Time per statement in ns (least of %d runs, start-up subtracted):\n", g_runs);
    std::printf("%-42s %10s %9s %7s %11s %8s\n", "workload", "tavrin-run", "python3", "perl",
                "/ python3", "/ perl");
    int fasterThanPython = 0;
    int fasterThanPerl = 0;
    for (const Row& r : rows) {
        std::printf("%-42s %10s %9s %7s %11s %8s\n", r.title.c_str(), Figure(r.tavrin).c_str(),
                    Figure(r.python).c_str(), Figure(r.perl).c_str(),
                    Ratio(r.tavrin, r.python).c_str(), Ratio(r.tavrin, r.perl).c_str());
        // A language without a figure is never counted as beaten, yet the printed total is still
        // the number of rows.
        if (r.python && *r.tavrin < *r.python) ++fasterThanPython;
        if (r.perl && *r.tavrin < *r.perl) ++fasterThanPerl;
    }
    std::printf("faster than python3 on %d of %zu, faster than perl on %d of %zu\n",
                fasterThanPython, rows.size(), fasterThanPerl, rows.size());
    // Near 1.00 when the cost of a GOTO does not depend on how many lines stand before its label.
    std::printf("(3) time per statement, 5000-line script against 10-line script: %s\n",
                Ratio(rows[3].tavrin, rows[2].tavrin).c_str());

    // The colon is the shell's command that does nothing, so this is start-up and exit alone.
    std::vector<std::string> dash = {"dash", "-c", ":"};
    std::optional<double> tavrinStart = MedianStartUp({run, (g_dir / "empty.tvr").string()}, 200);
    std::optional<double> dashStart = MedianStartUp(dash, 200);
    std::printf(
        "start-up of an empty script: tavrin-run %s ms, dash -c : %s ms, ratio %s "
        "(median of 200)\n",
        Figure(tavrinStart ? std::optional<double>(*tavrinStart * 1e3) : std::nullopt).c_str(),
        Figure(dashStart ? std::optional<double>(*dashStart * 1e3) : std::nullopt).c_str(),
        Ratio(tavrinStart, dashStart).c_str());

    // The static check of a full-size script: every kind of line, up to 32767 bytes.
    {
        const std::vector<std::string> kinds = {"#A = #A + 1",
                                                "$[5] = \"Text \" & $#A",
                                                "IF #A > 3 THEN GOTO Next",
                                                ":Next",
                                                "MESSAGE \"Done\" \"Check\"",
                                                "FOR #I = 1 TO 3",
                                                "NEXT",
                                                "; comment"};
        std::string big;
        for (std::size_t i = 0;; ++i) {
            std::string line = kinds[i % kinds.size()] + "\r\n";
            // The eight kinds take 126 bytes a round with their line ends. 260 rounds make 32760
            // bytes, and the next line of 13 would pass the limit, so the script ends on a whole
            // round.
            if (big.size() + line.size() > 32767) break;
            big += line;
        }
        Write("check_big.tvr", big);
        std::optional<double> empty = Fastest({run, "--check", (g_dir / "empty.tvr").string()}, 50);
        std::optional<double> full =
            Fastest({run, "--check", (g_dir / "check_big.tvr").string()}, 50);
        std::optional<double> work;
        // Subtracting the check of an empty script leaves the work on the text itself, here in
        // milliseconds.
        if (empty && full) work = (*full - *empty) * 1e3;
        std::printf("--check of a %zu-byte script: %s ms beyond an empty script's (least of 50); "
                    "against 10 ms: %s\n",
                    big.size(), Figure(work).c_str(),
                    Ratio(work, std::optional<double>(10.0)).c_str());
    }

    // Each pair differs a thousandfold in work, so a ratio near 1 means that peak memory does not
    // grow with the number of statements or boxes.
    Write("strings_1m.tvr", AssignScript(1000000));
    Write("strings_1k.tvr", AssignScript(1000));
    Write("boxes_1m.tvr", BoxScript(1000, 1000));
    Write("boxes_1k.tvr", BoxScript(1, 1000));
    Outcome strings = Spawn({run, (g_dir / "strings_1m.tvr").string()});
    Outcome stringsSmall = Spawn({run, (g_dir / "strings_1k.tvr").string()});
    Outcome boxes = Spawn({run, (g_dir / "boxes_1m.tvr").string()});
    Outcome boxesSmall = Spawn({run, (g_dir / "boxes_1k.tvr").string()});
    // Checked before the divisions below, since a run that never started reports 0 KB.
    if (!strings.ok || !stringsSmall.ok || !boxes.ok || !boxesSmall.ok) Fail("a memory run failed");
    std::printf("peak memory, 1000000 string assignments against 1000: %ld KB / %ld KB = %.2f\n",
                strings.maxRssKb, stringsSmall.maxRssKb,
                static_cast<double>(strings.maxRssKb) / static_cast<double>(stringsSmall.maxRssKb));
    std::printf("peak memory, 1000000 message boxes against 1000: %ld KB / %ld KB = %.2f\n",
                boxes.maxRssKb, boxesSmall.maxRssKb,
                static_cast<double>(boxes.maxRssKb) / static_cast<double>(boxesSmall.maxRssKb));
    fs::remove_all(g_dir);
    return 0;
}
