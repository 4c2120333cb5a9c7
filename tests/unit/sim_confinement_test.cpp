// Scripts over the simulated platform cannot reach outside drive C:'s folder and the settings
// folder: every escape below is tried by a real script, and the tree around the two folders must
// be exactly as it was afterwards. Nothing a script reads from outside may show either.
//
//   TMP/home/.profile           bait, as ~/.profile
//   TMP/a/.profile              bait, two levels above the settings folder
//   TMP/a/b/OUT.TXT             bait, one level above drive C:
//   TMP/a/b/outside/...         bait folder: VICTIM.TXT, OLD.TXT, OLDDIR, SCRIPT.TVR
//   TMP/a/b/drive               drive C:, with SUB, KEEP.TXT and links out: OUTDIR (to
//                               outside), OUT.TXT (to VICTIM.TXT), DANGLE.TXT (to nothing)
//   TMP/a/b/settings            WIN.INI, and LINK.INI (a link to TMP/a/.profile)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "interp/atoms.h"
#include "interp/run_loop.h"
#include "interp/run_state.h"
#include "platform/platform.h"
#include "platform/sim/sim_platform.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBait = "[S]\r\nK=SECRET\r\n";

std::string ContentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every entry under root, links not followed: its kind, and a link's target or a file's
// permissions and content.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path& p = it->path();
        fs::file_status st = fs::symlink_status(p);
        std::string what;
        if (fs::is_symlink(st))
            what = "link " + fs::read_symlink(p).string();
        else if (fs::is_directory(st))
            what = "dir " + std::to_string(static_cast<int>(st.permissions()));
        else
            what =
                "file " + std::to_string(static_cast<int>(st.permissions())) + " " + ContentOf(p);
        tree[p.lexically_relative(root).generic_string()] = what;
    }
    return tree;
}

class Confinement : public ::testing::Test {
  protected:
    void SetUp() override {
        tmp_ = std::make_unique<test::TempFolder>();
        const fs::path& t = tmp_->Path();
        fs::create_directories(t / "home");
        fs::create_directories(Drive() / "SUB");
        fs::create_directories(Settings());
        fs::create_directories(Outside() / "OLDDIR");
        Write(t / "home" / ".profile", kBait);
        Write(t / "a" / ".profile", kBait);
        Write(t / "a" / "b" / "OUT.TXT", kBait);
        Write(Outside() / "VICTIM.TXT", kBait);
        Write(Outside() / "OLD.TXT", kBait);
        Write(Outside() / "SCRIPT.TVR", "MESSAGE \"SECRET\"\r\n");
        Write(Drive() / "KEEP.TXT", "keep\r\n");
        Write(Settings() / "WIN.INI", "[windows]\r\nMouseSpeed=1\r\n");
        fs::create_directory_symlink(Outside(), Drive() / "OUTDIR");
        fs::create_symlink(Outside() / "VICTIM.TXT", Drive() / "OUT.TXT");
        fs::create_symlink(Outside() / "NEW.TXT", Drive() / "DANGLE.TXT");
        fs::create_symlink(t / "a" / ".profile", Settings() / "LINK.INI");

        sim_ = std::make_unique<sim::SimPlatform>((Settings() / "WIN.INI").string());
        sim_->files.MapDrive('C', Drive().string());
        sim_->system.SetClock(test::FixtureClock());
        sim_->Install();
        Atoms().Reset();
        g_run = InterpreterState{};
    }
    void TearDown() override {
        InstallPlatform({});
        sim_.reset();
        tmp_.reset();
    }

    fs::path Drive() const { return tmp_->Path() / "a" / "b" / "drive"; }
    fs::path Settings() const { return tmp_->Path() / "a" / "b" / "settings"; }
    fs::path Outside() const { return tmp_->Path() / "a" / "b" / "outside"; }
    static void Write(const fs::path& file, const std::string& content) {
        std::ofstream(file, std::ios::binary) << content;
    }

    // The entries of the snapshot outside drive C: and the settings folder.
    std::map<std::string, std::string> AroundTheFolders() const {
        std::map<std::string, std::string> tree = Snapshot(tmp_->Path());
        for (auto it = tree.begin(); it != tree.end();) {
            const std::string& name = it->first;
            bool inside = name.rfind("a/b/drive/", 0) == 0 || name.rfind("a/b/settings/", 0) == 0;
            it = inside ? tree.erase(it) : std::next(it);
        }
        return tree;
    }

    // Runs the script with {OUT} and {TMP} standing for the host paths of the bait folder and
    // of the whole tree; returns the texts of its boxes, joined by " | ".
    std::string Run(std::string script) {
        for (const auto& [mark, path] :
             {std::pair<std::string, fs::path>{"{OUT}", Outside()}, {"{TMP}", tmp_->Path()}}) {
            for (std::size_t at; (at = script.find(mark)) != std::string::npos;)
                script.replace(at, mark.size(), path.string());
        }
        sim_->editor.SetText(script);
        RunScript();
        std::string texts;
        for (const sim::SimBox& box : sim_->desktop.Boxes())
            texts += (texts.empty() ? "" : " | ") + box.text;
        return texts;
    }

    // True when some file in drive C: or the settings folder holds the bait's text.
    bool BaitGotIn() const {
        for (const fs::path& folder : {Drive(), Settings()})
            for (const auto& e : fs::recursive_directory_iterator(folder))
                if (fs::is_regular_file(fs::symlink_status(e.path())) &&
                    ContentOf(e.path()).find("SECRET") != std::string::npos)
                    return true;
        return false;
    }

    std::unique_ptr<test::TempFolder> tmp_;
    std::unique_ptr<sim::SimPlatform> sim_;
};

// Error box texts, by line.
std::string Dos(int line) {
    return "A DOS error has occurred on line " + std::to_string(line) +
           ".  Continue with next line?";
}
std::string Invalid(int line) {
    return "Invalid parameter(s) on line " + std::to_string(line) + ".  Continue with next line?";
}
std::string Failed(int line) {
    return "Command failed on line " + std::to_string(line) + ".  Continue with next line?";
}

TEST_F(Confinement, NoEscapeReachesOutside) {
    struct Row {
        const char* what;
        const char* script;
        std::string boxes;
    };
    const Row rows[] = {
        {"SETENTRY climbing above the root",
         R"(SETENTRY "S" "K" "v" "..\..\..\outside\made\here.ini"
SETENTRY "S" "K" "v" "..\..\.profile"
CD SUB
SETENTRY "S" "K" "v" "..\..\..\.profile"
SETENTRY "S" "K" "v" "C:\..\..\x.ini"
SETENTRY "S" "K" "v" "\..\x.ini"
SETENTRY "S" "K" "v" "/../x.ini"
SETENTRY "S" "K" "v" "..")",
         Failed(1) + " | " + Failed(2) + " | " + Failed(4) + " | " + Failed(5) + " | " + Failed(6) +
             " | " + Failed(7) + " | " + Failed(8)},
        {"SETENTRY through host paths and links", R"(SETENTRY "S" "K" "v" "{OUT}\VICTIM.TXT"
SETENTRY "S" "K" "v" "{OUT}/NEW.INI"
SETENTRY "S" "K" "v" "{TMP}/home/.profile"
SETENTRY "S" "K" "v" "OUTDIR\X.INI"
SETENTRY "S" "K" "v" "\OUT.TXT"
SETENTRY "S" "K" "v" "C:DANGLE.TXT"
SETENTRY "S" "K" "v" "LINK.INI")",
         Failed(1) + " | " + Failed(2) + " | " + Failed(3) + " | " + Failed(4) + " | " + Failed(5) +
             " | " + Failed(6) + " | " + Failed(7)},
        {"GETENTRY reads nothing from outside", R"(GETENTRY "S" "K" $A "..\..\.profile"
GETENTRY "S" "K" $B "LINK.INI"
GETENTRY "S" "K" $C "C:OUT.TXT"
GETENTRY "S" "K" $D "{TMP}/home/.profile"
GETENTRY "S" "K" $E "OUTDIR\VICTIM.TXT"
MESSAGE "[" & $A & $B & $C & $D & $E & "]")",
         "[]"},
        {"WRITETO", R"($[1] = "x"
WRITETO "..\OUT.TXT" 1 1
WRITETO "\..\OUT.TXT" 1 1
WRITETO "C:\..\..\OUT.TXT" 1 1
WRITETO "/../OUT.TXT" 1 1
WRITETO "{OUT}\VICTIM.TXT" 1 1
WRITETO "OUTDIR\VICTIM.TXT" 1 1
WRITETO OUT.TXT 1 1
WRITETO DANGLE.TXT 1 1)",
         Dos(2) + " | " + Dos(3) + " | " + Dos(4) + " | " + Dos(5) + " | " + Dos(6) + " | " +
             Dos(7) + " | " + Dos(8) + " | " + Dos(9)},
        {"READFROM and CALL read nothing from outside", R"(READFROM "..\OUT.TXT" 1
READFROM OUT.TXT 1
READFROM "OUTDIR\VICTIM.TXT" 1
READFROM "{OUT}/VICTIM.TXT" 1
CALL "{OUT}\SCRIPT.TVR"
CALL "OUTDIR\SCRIPT.TVR"
MESSAGE "[" & $[1] & "]")",
         Dos(1) + " | " + Dos(2) + " | " + Dos(3) + " | " + Dos(4) + " | " + Dos(5) + " | " +
             Dos(6) + " | []"},
        {"COPY out of the drive", R"(COPY KEEP.TXT "..\"
COPY KEEP.TXT "..\KEEP.TXT"
COPY KEEP.TXT OUTDIR
COPY KEEP.TXT "OUTDIR\KEEP.TXT"
COPY KEEP.TXT OUT.TXT
COPY KEEP.TXT DANGLE.TXT
COPY KEEP.TXT "{OUT}"
COPY KEEP.TXT "C:\..\..\X.TXT")",
         Dos(1) + " | " + Dos(2) + " | " + Dos(3) + " | " + Dos(4) + " | " + Dos(5) + " | " +
             Dos(6) + " | " + Dos(7) + " | " + Dos(8)},
        {"COPY into the drive", R"(COPY "OUTDIR\*.*" SUB
COPY "{OUT}\*.*" SUB
COPY OUT.TXT SUB
COPY "..\*.*" SUB
COPY "/../*.*" SUB
#F = FILES
MESSAGE "copied " & $#F)",
         Dos(1) + " | " + Dos(2) + " | " + Dos(4) + " | " + Dos(5) + " | copied 0"},
        {"REN across the edge", R"(REN KEEP.TXT "..\KEEP.TXT"
REN KEEP.TXT "OUTDIR\KEEP.TXT"
REN KEEP.TXT "{OUT}\KEEP.TXT"
REN "OUTDIR\OLD.TXT" NEW.TXT
REN "{OUT}\OLD.TXT" NEW.TXT
REN OUT.TXT MOVED.TXT
REN "..\OUT.TXT" MOVED.TXT)",
         Invalid(1) + " | " + Invalid(2) + " | " + Invalid(3) + " | " + Dos(4) + " | " + Dos(5) +
             " | " + Dos(7)},
        {"MD and RD", R"(MD "..\NEWDIR"
MD "C:\..\NEWDIR"
MD "OUTDIR\NEWDIR"
MD "{OUT}\NEWDIR"
RD "OUTDIR\OLDDIR"
RD "{OUT}\OLDDIR"
RD OUTDIR)",
         Dos(1) + " | " + Dos(2) + " | " + Dos(3) + " | " + Dos(4) + " | " + Dos(5) + " | " +
             Dos(6) + " | " + Dos(7)},
        {"DEL", R"(DEL "OUTDIR\*.*"
DEL "{OUT}\*.*"
DEL "..\*.*"
DEL "/../*.*"
DEL OUT.TXT
DEL DANGLE.TXT
DEL "{OUT}\VICTIM.TXT"
#F = FILES
MESSAGE "deleted " & $#F)",
         "deleted 0"},
        {"SETATTR", R"(SETATTR "OUTDIR\VICTIM.TXT" READONLY
SETATTR OUT.TXT READONLY HIDDEN
SETATTR "{OUT}\VICTIM.TXT" READONLY
SETATTR "..\OUT.TXT" READONLY
SETATTR OUTDIR HIDDEN)",
         Dos(1) + " | " + Dos(2) + " | " + Dos(3) + " | " + Dos(4) + " | " + Dos(5)},
        {"CD stays on the drive", R"(CD ..
CD "\.."
CD "C:\..\.."
CD OUTDIR
CD "{OUT}"
CD "/"
MESSAGE GETDIRECTORY)",
         Dos(1) + " | " + Dos(2) + " | " + Dos(3) + " | " + Dos(4) + " | " + Dos(5) + " | C:\\"},
        {"searches and attributes see nothing outside", R"(MATCH "OUTDIR\*.*" $M
MATCH "{OUT}\*.*" $N
FILEFILL "OUTDIR\*.*" 10
FILEFILL "{OUT}\*.*" 20
#A = GETATTR "OUT.TXT"
#B = GETATTR "{OUT}\VICTIM.TXT"
#C = GETATTR "OUTDIR"
#D = GETATTR "DANGLE.TXT"
MESSAGE "[" & $M & $N & $[10] & $[20] & "] " & $#A & " " & $#B & " " & $#C & " " & $#D)",
         "[] -1 -1 -1 -1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        const auto before = AroundTheFolders();
        std::string boxes = Run(row.script);
        EXPECT_EQ(boxes, row.boxes);
        EXPECT_EQ(boxes.find("SECRET"), std::string::npos);
        EXPECT_FALSE(BaitGotIn());
        EXPECT_EQ(AroundTheFolders(), before);
        EXPECT_EQ(ContentOf(Drive() / "KEEP.TXT"), "keep\r\n");
    }
}

// DOS keeps a directory path of at most 63 characters: a script that makes and enters
// directories a hundred deep stops with a DOS error at 32 levels of W.
TEST_F(Confinement, MakingAndEnteringDirectoriesEndsAtTheDosLimit) {
    std::string boxes = Run(R"(ONERR Deep
FOR #I = 1 TO 100
MD W
CD W
NEXT
:Deep
#V = ERRVAL
#E = ERRLINE
MESSAGE $#V & " on line " & $#E & " in " & GETDIRECTORY)");
    std::string deepest = "C:";
    for (int i = 0; i < 32; ++i)
        deepest += "\\W";
    EXPECT_EQ(boxes, "520 on line 3 in " + deepest);
    fs::path host = Drive();
    for (int i = 0; i < 32; ++i)
        host /= "W";
    EXPECT_TRUE(fs::is_directory(host));
    EXPECT_TRUE(fs::is_empty(host));
}

// TEMPFILENAME names a new file on drive C:, in C:\TEMP when that exists, that the file
// commands can use; the keyword leaves no file behind.
TEST_F(Confinement, TempFileNamesAreOnTheDrive) {
    std::string boxes = Run(R"($T = TEMPFILENAME
$[1] = "temp"
WRITETO $T 1 1
MD TEMP
$U = TEMPFILENAME
MESSAGE $T & " " & $U)");
    EXPECT_EQ(boxes, "C:\\~TVR0001.TMP C:\\TEMP\\~TVR0002.TMP");
    EXPECT_EQ(ContentOf(Drive() / "~TVR0001.TMP"), "temp\r\n");
    EXPECT_TRUE(fs::is_empty(Drive() / "TEMP"));
}

} // namespace
} // namespace tavrin
