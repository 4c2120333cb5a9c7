// CD and its kin, MD, RD, DEL and SETATTR over the simulated drives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_commands_fixture.h"
#include "interp/status.h"

namespace tavrin {
namespace {

using test::FileCommandTest;
using Names = std::vector<std::string>;

// Runs directory, delete and attribute commands on simulated drives and compares the status of
// each line with what the drives hold afterwards. Each test walks a table of script lines. The
// table for changing directory goes back to the same place before every row, while the other three
// let their rows build on one another, so the order of those rows matters and a refused line is
// expected to leave the state of the row above it.
class DirectoriesTest : public FileCommandTest {};

TEST_F(DirectoriesTest, ChangingDirectoryAndDrive) {
    std::filesystem::create_directories(Host("C:WORK"));
    std::filesystem::create_directories(Host("C:TEMP"));
    std::filesystem::create_directories(Host("D:DATA"));
    struct Row {
        const char* line;
        StatusCode status;
        const char* place;
    };
    const Row rows[] = {
        {"CD WORK", STATUS_OK, "C:\\WORK"},
        {"cd c:\\temp", STATUS_OK, "C:\\TEMP"},
        {"CHDIR C:/WORK", STATUS_OK, "C:\\WORK"},
        {"SETDIRECTORY \"\\Work\"", STATUS_OK, "C:\\WORK"},
        {"CD \\NOSUCHDIR", ERR_DOS, "C:\\"},
        {"CD Q:", ERR_DOS, "C:\\"},
        {"CD Q:\\X", ERR_DOS, "C:\\"},
        {"CD D:", STATUS_OK, "D:\\"},
        {"CD D:\\DATA", STATUS_OK, "D:\\DATA"},
        // With a drive, a directory that cannot be changed to fails the command and changes
        // nothing, drive included.
        {"CD D:\\NOSUCHDIR", ERR_DOS, "C:\\"},
        {"CD", ERR_INVALID_PARAMETER, "C:\\"},
        {"CD 5", ERR_INVALID_PARAMETER, "C:\\"},
        {"CD \"\"", ERR_EMPTY_STRING, "C:\\"},
    };
    FileApi& files = *Os().files;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // Drive 3 is C:, counting from A: as 1. Each drive keeps a current directory of its own,
        // so both are put back to the root, or a row such as "CD D:" would end wherever an earlier
        // row had left D:. Setting the directory of D: does not make D: the current drive, which
        // is why the failing rows expect "C:\".
        ASSERT_TRUE(files.SetCurrentDrive(3));
        ASSERT_TRUE(files.SetCurrentDirectory("C:\\"));
        ASSERT_TRUE(files.SetCurrentDirectory("D:\\"));
        EXPECT_EQ(Run(row.line), row.status);
        EXPECT_EQ(Place(), row.place);
    }
}

TEST_F(DirectoriesTest, MakingAndRemovingDirectories) {
    Make("C:FULL/F.TXT");
    struct Row {
        const char* line;
        StatusCode status;
        Names listing; // of C:\ afterwards
    };
    // SUB shows how the rows depend on each other. "MD \SUB\INNER" leaves the listing of the root
    // as it was but fills SUB, so "RD SUB" fails. "RD sub/inner" then removes only the inner
    // directory, and SUB stays listed to the end. FULL cannot be removed because of the file made
    // above.
    const std::vector<Row> rows = {
        {"MD NEW", STATUS_OK, {"FULL", "NEW"}},
        {"MD NEW", ERR_DOS, {"FULL", "NEW"}},
        {"MKDIR \"sub\"", STATUS_OK, {"FULL", "NEW", "SUB"}},
        {"MD \\SUB\\INNER", STATUS_OK, {"FULL", "NEW", "SUB"}},
        {"MD NOSUCH\\INNER", ERR_DOS, {"FULL", "NEW", "SUB"}},
        {"MD", ERR_INVALID_PARAMETER, {"FULL", "NEW", "SUB"}},
        {"RD FULL", ERR_DOS, {"FULL", "NEW", "SUB"}},
        {"RD SUB", ERR_DOS, {"FULL", "NEW", "SUB"}},
        {"RD sub/inner", STATUS_OK, {"FULL", "NEW", "SUB"}},
        {"RMDIR NEW", STATUS_OK, {"FULL", "SUB"}},
        {"REMOVE NEW", ERR_DOS, {"FULL", "SUB"}},
        {"RD C:\\", ERR_DOS, {"FULL", "SUB"}},
        {"RD", ERR_INVALID_PARAMETER, {"FULL", "SUB"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Run(row.line), row.status);
        EXPECT_EQ(Listing("C:"), row.listing);
    }
}

TEST_F(DirectoriesTest, DeleteWorksInThePatternsDirectoryAndCountsEveryMatch) {
    for (const char* name : {"C:TEMP/A.TXT", "C:TEMP/B.TXT", "C:TEMP/C.BAK", "C:TEMP/RO.TXT",
                             "C:TEMP/HID.TXT", "C:WORK/A.TXT"})
        Make(name);
    FileApi& files = *Os().files;
    ASSERT_TRUE(files.SetFileAttributes("C:\\TEMP\\RO.TXT", ATTR_READONLY));
    ASSERT_TRUE(files.SetFileAttributes("C:\\TEMP\\HID.TXT", ATTR_HIDDEN));
    // The current directory is WORK, which has an A.TXT of its own. A delete that took only the
    // name part of "C:\TEMP\*.TXT" would remove that file, so every row checks that it is still
    // there.
    ASSERT_TRUE(files.SetCurrentDirectory("C:\\WORK"));

    struct Row {
        const char* line;
        StatusCode status;
        // A delete that runs sets the counter, to 0 when nothing matches. A refused line leaves it
        // alone, so the last three rows still see the 1 from the row before them.
        int files;
        Names temp; // C:\TEMP afterwards
    };
    const std::vector<Row> rows = {
        // The read-only file is counted and stays; the hidden one is not found.
        {"DEL C:\\TEMP\\*.TXT", STATUS_OK, 3, {"C.BAK", "HID.TXT", "RO.TXT"}},
        {"DEL *.NONE", STATUS_OK, 0, {"C.BAK", "HID.TXT", "RO.TXT"}},
        {"DELETE C:/TEMP/*.BAK", STATUS_OK, 1, {"HID.TXT", "RO.TXT"}},
        {"DEL \"..\\temp\\ro.txt\"", STATUS_OK, 1, {"HID.TXT", "RO.TXT"}},
        {"DEL", ERR_MISSING_PARAMETER, 1, {"HID.TXT", "RO.TXT"}},
        {"DEL 5", ERR_INVALID_PARAMETER, 1, {"HID.TXT", "RO.TXT"}},
        {"DEL \"\"", ERR_EMPTY_STRING, 1, {"HID.TXT", "RO.TXT"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Run(row.line), row.status);
        EXPECT_EQ(g_fileCounter, row.files);
        EXPECT_EQ(Listing("C:TEMP"), row.temp);
        EXPECT_TRUE(Exists("C:WORK/A.TXT"));
    }
}

TEST_F(DirectoriesTest, SetAttrBuildsTheValueFromLeftToRight) {
    Make("C:F.TXT");
    struct Row {
        const char* line;
        StatusCode status;
        int attributes; // of F.TXT afterwards
    };
    // Words are combined as bits, so READONLY twice is still 0x01, and NORMAL clears what was
    // gathered so far: READONLY NORMAL HIDDEN goes 0x01, 0x00, 0x02. Archive 0x20 and system 0x04
    // make the 0x24 that the rows after them expect to find unchanged.
    const Row rows[] = {
        {"SETATTR F.TXT READONLY HIDDEN", STATUS_OK, 0x03},
        {"SETATTR F.TXT READONLY READONLY", STATUS_OK, 0x01},
        {"SETATTR F.TXT NORMAL", STATUS_OK, 0x00},
        {"SETATTR \"f.txt\" READONLY NORMAL HIDDEN", STATUS_OK, 0x02},
        {"SETATTR F.TXT archive system", STATUS_OK, 0x24},
        // Nothing changes on a refused line.
        {"SETATTR F.TXT \"READONLY\"", ERR_INVALID_PARAMETER, 0x24},
        {"SETATTR F.TXT READONLY BOGUS", ERR_INVALID_PARAMETER, 0x24},
        {"SETATTR F.TXT READONLY 5", ERR_INVALID_PARAMETER, 0x24},
        {"SETATTR F.TXT", ERR_MISSING_PARAMETER, 0x24},
        {"SETATTR 5 READONLY", ERR_INVALID_PARAMETER, 0x24},
        {"SETATTR \"\" READONLY", ERR_EMPTY_STRING, 0x24},
        // A file whose attributes cannot be set is reported.
        {"SETATTR NOFILE.TXT READONLY", ERR_DOS, 0x24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Run(row.line), row.status);
        EXPECT_EQ(Os().files->GetFileAttributes("F.TXT"), row.attributes);
    }
    // GETATTR reads the same state.
    ASSERT_EQ(Run("#A = GETATTR \"F.TXT\""), STATUS_OK);
    EXPECT_EQ(g_vars.integers[0], 0x24);
    // A missing file is not an error for GETATTR: the line succeeds and the variable gets -1.
    ASSERT_EQ(Run("#B = GETATTR \"NOFILE.TXT\""), STATUS_OK);
    EXPECT_EQ(g_vars.integers[1], -1);
}

} // namespace
} // namespace tavrin
