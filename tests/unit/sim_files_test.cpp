// The simulated files: DOS names, drives, searches and attributes over a host folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sim/sim_files.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;

// Drive C: is a folder of the fixture's own.
class SimFilesTest : public test::SimFixture {
  protected:
    // The drive is a real host folder, so a test can prepare and check files behind the
    // simulation's back with the standard library.
    void SetUp() override {
        fs::create_directory(temp.Path() / "C");
        files.MapDrive('C', C().string());
    }
    fs::path C() const { return temp.Path() / "C"; }
    // Writes through the host and not through the simulation, so a test can make names that DOS
    // would not allow. Missing parent folders are made too, and the default content is one byte
    // long.
    void Make(const std::string& relative, const std::string& content = "x") {
        fs::path p = C() / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    // Runs a search to its end and returns the names in the order reported. The check holds for
    // searches that find nothing as well: once a search is over, its record must hold 0, so no
    // search stays open.
    std::vector<std::string> Names(const std::string& pattern, int attributes = 0) {
        std::vector<std::string> names;
        FindRecord record;
        for (bool more = files.FindFirst(pattern, attributes, record); more;
             more = files.FindNext(record))
            names.push_back(record.name);
        EXPECT_EQ(record.search, 0u);
        return names;
    }

    // A reference to the fixture's own object, not a copy. The base class is built first, so sim
    // exists when this is bound.
    sim::SimFiles& files = sim.files;
};

TEST(DosNames, PatternsMatchOnTheBlankPaddedNameAndExtension) {
    struct Row {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Row rows[] = {
        {"*.*", "README", true},
        {"*.*", "A.TXT", true},
        {"*", "README", true},
        {"*", "A.TXT", false}, // no extension given: only names without one
        {"*.", "README", true},
        {"*.", "A.TXT", false},
        {"*.txt", "A.TXT", true},
        {"*.TXT", "a.txt", true},
        {"?????.TXT", "AB.TXT", true}, // ? also matches the padding
        {"?????.TXT", "ABCDEF.TXT", false},
        {"A*B.TXT", "AXYZ.TXT", true}, // nothing after * counts
        {"A?B", "AB", false},
        {"*.T", "A.TXT", false},
        {"*.T?", "A.TX", true},
        {"*.T*", "A.TXT", true},
        {"LONGFILENAME.TXT", "LONGFILE.TXT", true}, // cut to 8.3 as DOS cuts it
        {"README.TXT", "README.TXT", true},
        {"README.TXT", "README.TX", false},
        {"A.B.C", "A.B", false},
        {"", "A", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " / " + row.name);
        EXPECT_EQ(sim::DosNameMatches(row.pattern, row.name), row.matches);
    }
}

// A valid name has one to eight characters, then optionally a dot and one to three more. A dot
// with nothing before or after it, a second dot, a blank, a plus sign or square brackets make it
// invalid.
TEST(DosNames, OnlyValidEightDotThreeNamesAreDosNames) {
    struct Row {
        const char* name;
        bool valid;
    };
    const Row rows[] = {
        {"README.TXT", true}, {"A", true},        {"~TVR0001.TMP", true}, {"$#&(){}.!@~", true},
        {"ABCDEFGHI", false}, {"A.TEXT", false},  {".PROFILE", false},    {"A.", false},
        {"A B.TXT", false},   {"A+B.TXT", false}, {"A.B.C", false},       {"A[1].TXT", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(sim::IsDosName(row.name), row.valid) << row.name;
}

TEST_F(SimFilesTest, DrivesHaveTheirOwnCurrentDirectories) {
    fs::create_directories(C() / "Work" / "Sub");
    fs::create_directory(temp.Path() / "D");
    files.MapDrive('D', (temp.Path() / "D").string());
    fs::create_directory(temp.Path() / "D" / "DATA");

    EXPECT_EQ(files.GetCurrentDirectory(), "C:\\");
    // Drives are numbered from 1 for A:, so C: is 3, D: is 4 and Q: is 17.
    EXPECT_EQ(files.GetCurrentDrive(), 3);
    // The host folder is spelled Work, so names given in another case must be matched against the
    // host's own spelling, even where the host tells cases apart.
    ASSERT_TRUE(files.SetCurrentDirectory("work"));
    EXPECT_EQ(files.GetCurrentDirectory(), "C:\\WORK"); // the host's Work, in DOS case
    // A forward slash separates like a backslash, and the dots are resolved, so they do not appear
    // in the stored directory.
    ASSERT_TRUE(files.SetCurrentDirectory("sub/.."));
    EXPECT_EQ(files.GetCurrentDirectory(), "C:\\WORK");
    EXPECT_FALSE(files.SetCurrentDirectory("\\..")) << "nothing above the root";
    EXPECT_FALSE(files.SetCurrentDirectory("NOSUCH"));
    // The two failed changes must not have moved the current directory, not even part of the way.
    EXPECT_EQ(files.GetCurrentDirectory(), "C:\\WORK");

    // Another drive's directory changes without the current drive.
    ASSERT_TRUE(files.SetCurrentDirectory("D:\\DATA"));
    EXPECT_EQ(files.GetCurrentDrive(), 3);
    EXPECT_EQ(files.GetDriveDirectory(4), "D:\\DATA");
    ASSERT_TRUE(files.SetCurrentDrive(4));
    EXPECT_EQ(files.GetCurrentDirectory(), "D:\\DATA");
    // Leaving a drive keeps its directory: C: still stands in WORK while D: is current.
    EXPECT_EQ(files.GetDriveDirectory(3), "C:\\WORK");

    EXPECT_FALSE(files.SetCurrentDrive(17)); // Q: is no drive
    EXPECT_EQ(files.GetDriveDirectory(17), "");
    EXPECT_FALSE(files.SetCurrentDirectory("Q:\\"));
    EXPECT_EQ(files.GetFileAttributes("Q:\\X"), -1);
}

TEST_F(SimFilesTest, ADriveStartsWhereTheHostIsWhenThatLiesOnIt) {
    fs::create_directories(C() / "deep" / "er");
    const fs::path before = fs::current_path();
    // The host's current directory belongs to the whole process, so it is put back before anything
    // can fail. The drive looks at it once, when it is mapped; moving away afterwards does not
    // change where the drive stands.
    fs::current_path(C() / "deep" / "er");
    files.MapDrive('C', C().string());
    fs::current_path(before);
    EXPECT_EQ(files.GetCurrentDirectory(), "C:\\DEEP\\ER");
    // Mapping the same letter again replaces the drive, along with the directory it stood in.
    files.MapDrive('C', C().string()); // the host is elsewhere now
    EXPECT_EQ(files.GetCurrentDirectory(), "C:\\");
}

TEST_F(SimFilesTest, FullNamesAreTheSameForEverySpellingOfAFile) {
    Make("Sub/ReadMe.txt");
    Make("LONGFILE.TXT");
    // The last spelling has a drive but no backslash, so it is relative to the current directory
    // of C:, which is the root here.
    const char* spellings[] = {"C:\\SUB\\README.TXT", "sub\\readme.txt",
                               "\\sub\\..\\sub/README.TXT", "C:SUB\\README.TXT"};
    for (const char* s : spellings)
        EXPECT_EQ(files.GetFullPathName(s), "C:\\SUB\\README.TXT") << s;
    // The name part is cut to eight characters, so longfilename.txt means the file LONGFILE.TXT.
    EXPECT_EQ(files.GetFullPathName("longfilename.txt"), "C:\\LONGFILE.TXT");
    EXPECT_EQ(files.GetFullPathName("README."), "C:\\README") << "a trailing dot is no extension";
    // The directory must exist for a name to resolve, but the file need not: README above was
    // never made and still has a full name.
    EXPECT_EQ(files.GetFullPathName("NOSUCH\\X"), "");
    EXPECT_EQ(files.GetFullPathName(""), "");
    EXPECT_EQ(files.GetFileAttributes(""), -1);
}

TEST_F(SimFilesTest, SearchesReportDosNamesInOrder) {
    // A.TXT and a.txt are two files on a host that tells cases apart and one on a host that does
    // not. The results are the same either way. LongName.markdown has too long an extension and x
    // y.txt holds a blank.
    for (const char* name : {"b.txt", "A.TXT", "a.txt", "c", "LongName.markdown", "x y.txt"})
        Make(name);
    fs::create_directory(C() / "Sub");
    Make("Sub/inner.txt");

    // Upper case, sorted, one per spelling; names with no DOS name and folders are passed over.
    EXPECT_EQ(Names("*.*"), (std::vector<std::string>{"A.TXT", "B.TXT", "C"}));
    // Asking for directories adds them to the files instead of listing them alone.
    EXPECT_EQ(Names("*.*", ATTR_DIRECTORY),
              (std::vector<std::string>{"A.TXT", "B.TXT", "C", "SUB"}));
    EXPECT_EQ(Names("*"), (std::vector<std::string>{"C"}));
    EXPECT_EQ(Names("sub\\*.TXT"), (std::vector<std::string>{"INNER.TXT"}));
    EXPECT_EQ(Names("C:/SUB/I*.*"), (std::vector<std::string>{"INNER.TXT"}));
    EXPECT_TRUE(Names("*.NONE").empty());
    EXPECT_TRUE(Names("NOSUCH\\*.*").empty());
    EXPECT_TRUE(Names("Q:*.*").empty());

    FindRecord record;
    // The search is left unfinished here, so FindClose() has to end it and clear the record's
    // search handle. The size of 1 is the default content written by Make().
    ASSERT_TRUE(files.FindFirst("B.TXT", 0, record));
    EXPECT_EQ(record.size, 1u);
    EXPECT_EQ(record.attribute, ATTR_ARCHIVE);
    files.FindClose(record);
    EXPECT_EQ(record.search, 0u);
}

// Read-only files need no asking, so RO.TXT is in both lists. Hidden and system files join the
// plain ones when their bits are given; the bits do not narrow the search to them.
TEST_F(SimFilesTest, HiddenAndSystemFilesAreFoundOnlyWhenAskedFor) {
    Make("PLAIN.TXT");
    Make("HID.TXT");
    Make("SYS.TXT");
    Make("RO.TXT");
    ASSERT_TRUE(files.SetFileAttributes("HID.TXT", ATTR_HIDDEN));
    ASSERT_TRUE(files.SetFileAttributes("SYS.TXT", ATTR_SYSTEM));
    ASSERT_TRUE(files.SetFileAttributes("RO.TXT", ATTR_READONLY));
    EXPECT_EQ(Names("*.TXT"), (std::vector<std::string>{"PLAIN.TXT", "RO.TXT"}));
    EXPECT_EQ(Names("*.TXT", ATTR_HIDDEN | ATTR_SYSTEM),
              (std::vector<std::string>{"HID.TXT", "PLAIN.TXT", "RO.TXT", "SYS.TXT"}));
}

TEST_F(SimFilesTest, ASearchPassesOverFilesGoneSinceItStarted) {
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        Make(name);
    FindRecord record;
    ASSERT_TRUE(files.FindFirst("*.TXT", 0, record));
    EXPECT_STREQ(record.name, "A.TXT");
    // The file goes between two steps of an open search, and by way of the host, so the simulation
    // is not told. FindNext() has to notice by itself and go on to C.TXT.
    fs::remove(C() / "B.TXT");
    ASSERT_TRUE(files.FindNext(record));
    EXPECT_STREQ(record.name, "C.TXT");
    EXPECT_FALSE(files.FindNext(record));
}

TEST_F(SimFilesTest, AttributesMapOntoTheHost) {
    Make("F.TXT");
    fs::create_directory(C() / "DIR");
    struct Row {
        const char* name;
        // 0 is a real setting that clears everything, so leaving the attributes alone needs a
        // value of its own.
        int set; // -1: leave
        int read;
    };
    const Row rows[] = {
        {"F.TXT", -1, ATTR_ARCHIVE},
        {"F.TXT", ATTR_READONLY | ATTR_HIDDEN, ATTR_READONLY | ATTR_HIDDEN},
        {"F.TXT", ATTR_SYSTEM | ATTR_ARCHIVE, ATTR_SYSTEM | ATTR_ARCHIVE},
        {"F.TXT", 0, 0},
        {"DIR", -1, ATTR_DIRECTORY},
        {"DIR", ATTR_HIDDEN, ATTR_DIRECTORY | ATTR_HIDDEN},
    };
    // The rows build on each other. Each setting replaces the one before: hidden and read-only are
    // gone once system and archive are set, which also shows that a read-only file can have its
    // attributes changed. A directory keeps its directory bit whatever is set.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.set));
        if (row.set >= 0) {
            ASSERT_TRUE(files.SetFileAttributes(row.name, row.set));
        }
        EXPECT_EQ(files.GetFileAttributes(row.name), row.read);
    }
    // Read-only is carried by the host's own write permission for the owner, so it also holds for
    // programs outside the simulation, and clearing it gives the permission back.
    ASSERT_TRUE(files.SetFileAttributes("F.TXT", ATTR_READONLY));
    EXPECT_EQ(fs::status(C() / "F.TXT").permissions() & fs::perms::owner_write, fs::perms::none);
    ASSERT_TRUE(files.SetFileAttributes("F.TXT", 0));
    EXPECT_NE(fs::status(C() / "F.TXT").permissions() & fs::perms::owner_write, fs::perms::none);

    EXPECT_FALSE(files.SetFileAttributes("MISSING.TXT", 0));
    // The directory bit describes what a thing is and cannot be set on a file.
    EXPECT_FALSE(files.SetFileAttributes("F.TXT", ATTR_DIRECTORY));
}

TEST_F(SimFilesTest, ProtectedAndOpenFilesStayAsTheyAre) {
    Make("RO.TXT", "keep");
    Make("HID.TXT", "keep");
    Make("OPEN.TXT", "keep");
    Make("OTHER.TXT", "other");
    ASSERT_TRUE(files.SetFileAttributes("RO.TXT", ATTR_READONLY));
    ASSERT_TRUE(files.SetFileAttributes("HID.TXT", ATTR_HIDDEN));
    int error = 0;
    // Create would empty an existing file, so it must be refused for a read-only file just as
    // Write is. The content check at the end shows that nothing was truncated before the refusal.
    EXPECT_EQ(files.OpenFile("RO.TXT", OpenMode::Create, error), HFILE_ERROR);
    EXPECT_EQ(error, 5);
    EXPECT_EQ(files.OpenFile("RO.TXT", OpenMode::Write, error), HFILE_ERROR);
    EXPECT_FALSE(files.DeleteFile("RO.TXT"));
    // Being hidden is enough to keep a file from being created anew over its old content.
    EXPECT_EQ(files.OpenFile("HID.TXT", OpenMode::Create, error), HFILE_ERROR);

    // While this handle is open, the file cannot be replaced, deleted or renamed, even by a name
    // in another case than the one it was opened with.
    FileHandle open = files.OpenFile("open.txt", OpenMode::Read, error);
    ASSERT_NE(open, HFILE_ERROR);
    EXPECT_EQ(files.OpenFile("OPEN.TXT", OpenMode::Create, error), HFILE_ERROR);
    EXPECT_FALSE(files.DeleteFile("OPEN.TXT"));
    EXPECT_FALSE(files.RenameFile("OPEN.TXT", "MOVED.TXT"));
    // With the handle closed, the refusals that follow can come only from the target name, and the
    // rename near the end can succeed.
    files.Close(open);

    // A rename never replaces a file, whatever the case of its name.
    EXPECT_FALSE(files.RenameFile("OPEN.TXT", "other.txt"));
    // Even a file's own name in another case counts as an existing target.
    EXPECT_FALSE(files.RenameFile("open.txt", "OPEN.TXT"));
    for (const char* name : {"RO.TXT", "HID.TXT", "OPEN.TXT"}) {
        std::ifstream in(C() / name, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(content, "keep") << name;
    }
    ASSERT_TRUE(files.RenameFile("OPEN.TXT", "moved.txt"));
    EXPECT_TRUE(fs::exists(C() / "MOVED.TXT"));
}

TEST_F(SimFilesTest, NewNamesAreEightDotThreeInUpperCase) {
    int error = 0;
    // A name that is too long is cut to 8.3, so .text becomes .TEX. A character that DOS forbids
    // is not dropped or replaced: a+b.txt is refused.
    FileHandle f = files.OpenFile("longfilename.text", OpenMode::Create, error);
    ASSERT_NE(f, HFILE_ERROR);
    files.Close(f);
    EXPECT_TRUE(fs::exists(C() / "LONGFILE.TEX"));
    EXPECT_EQ(files.OpenFile("a+b.txt", OpenMode::Create, error), HFILE_ERROR);
    // The codes tell the cases apart: 3 for a bad name or a missing directory, 2 for a missing
    // file in a directory that exists, 15 for a drive that does not.
    EXPECT_EQ(error, 3);
    EXPECT_EQ(files.OpenFile("NOSUCH\\NEW.TXT", OpenMode::Create, error), HFILE_ERROR);
    EXPECT_EQ(error, 3);
    EXPECT_EQ(files.OpenFile("MISSING.TXT", OpenMode::Read, error), HFILE_ERROR);
    EXPECT_EQ(error, 2);
    EXPECT_EQ(files.OpenFile("Q:\\X.TXT", OpenMode::Read, error), HFILE_ERROR);
    EXPECT_EQ(error, 15);

    ASSERT_TRUE(files.CreateDirectory("new"));
    EXPECT_TRUE(fs::is_directory(C() / "NEW"));
    // The host folder is NEW by now, so the same name in another case is taken. The root exists
    // too and cannot be made.
    EXPECT_FALSE(files.CreateDirectory("NEW"));
    EXPECT_FALSE(files.CreateDirectory("C:\\"));
}

TEST_F(SimFilesTest, OnlyEmptyDirectoriesThatAreNotCurrentAreRemoved) {
    fs::create_directories(C() / "FULL");
    Make("FULL/F.TXT");
    fs::create_directories(C() / "HERE");
    fs::create_directories(C() / "EMPTY");
    // HERE is empty, so being the current directory is the only thing that keeps it from being
    // removed below.
    ASSERT_TRUE(files.SetCurrentDirectory("HERE"));
    EXPECT_FALSE(files.RemoveDirectory("\\FULL"));
    EXPECT_FALSE(files.RemoveDirectory("\\HERE"));
    EXPECT_FALSE(files.RemoveDirectory("\\"));
    EXPECT_FALSE(files.RemoveDirectory("\\FULL\\F.TXT"));
    // The path is relative to HERE and leads up through the root, so dots work here as they do in
    // other calls.
    EXPECT_TRUE(files.RemoveDirectory("..\\EMPTY"));
    EXPECT_FALSE(fs::exists(C() / "EMPTY"));
}

// A host path is only a DOS name: "/tmp/x" is C:\TMP\X. Nothing outside the drive is read,
// deleted or has its attributes read through one.
TEST_F(SimFilesTest, HostPathsAreNamesOnTheDrive) {
    fs::create_directory(temp.Path() / "outside");
    // The file is real and its host path is right, so a call that handed the path to the host
    // unchanged would find it.
    std::string host = temp.Write("outside/SCRIPT.TVR", "MESSAGE 1");
    int error = 0;
    EXPECT_EQ(files.OpenFile(host, OpenMode::Read, error), HFILE_ERROR);
    // The failure is a missing directory, not a missing file: the first folder of the host path
    // does not exist on C:.
    EXPECT_EQ(error, 3);
    EXPECT_EQ(files.GetFileAttributes(host), -1);
    EXPECT_FALSE(files.DeleteFile(host));
    EXPECT_TRUE(fs::exists(host));

    // A host-like path names a file on the drive.
    Make("outside/SCRIPT.TVR", "inside");
    FileHandle f = files.OpenFile("/outside/script.tvr", OpenMode::Read, error);
    ASSERT_NE(f, HFILE_ERROR);
    // The buffer starts as zeros and is longer than the six bytes read, so the text is terminated
    // for the comparison below.
    char buffer[16] = {};
    EXPECT_EQ(files.Read(f, buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "inside");
    files.Close(f);
}

// The runner's script: read under exactly the name lent, for reading only, until the loan ends.
TEST_F(SimFilesTest, ALentHostFileIsReadUnderItsNameOnly) {
    std::string host = temp.Write("SCRIPT.TVR", "MESSAGE 1");
    // The first name is what programs ask for, the second the host file behind it, which lies
    // outside the drive's folder.
    files.LendHostFile("GO.TVR", host);
    int error = 0;
    FileHandle f = files.OpenFile("GO.TVR", OpenMode::Read, error);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(files.FileLength(f), 9);
    files.Close(f);
    // Drive files are found in any case, but the lent name must match letter for letter.
    EXPECT_EQ(files.OpenFile("go.tvr", OpenMode::Read, error), HFILE_ERROR);
    EXPECT_EQ(files.OpenFile("GO.TVR", OpenMode::Write, error), HFILE_ERROR);
    EXPECT_EQ(files.OpenFile(host, OpenMode::Read, error), HFILE_ERROR);
    // The loan covers opening for reading. To the other calls there is no such file, so it cannot
    // be deleted through its name.
    EXPECT_EQ(files.GetFileAttributes("GO.TVR"), -1);
    EXPECT_FALSE(files.DeleteFile("GO.TVR"));
    // Empty names end the loan. The host file itself is left in place.
    files.LendHostFile({}, {});
    EXPECT_EQ(files.OpenFile("GO.TVR", OpenMode::Read, error), HFILE_ERROR);
    EXPECT_TRUE(fs::exists(host));
}

// Links within the drive are followed; a link out of it, or to nothing, is refused whatever is
// asked of it, and searches pass it over.
TEST_F(SimFilesTest, LinksLeadingOutOfTheDriveAreRefused) {
    fs::create_directory(temp.Path() / "outside");
    std::string victim = temp.Write("outside/VICTIM.TXT", "victim");
    Make("REAL/IN.TXT", "in");
    std::error_code ec;
    fs::create_directory_symlink(C() / "REAL", C() / "INLINK", ec);
    fs::create_directory_symlink(temp.Path() / "outside", C() / "OUTDIR", ec);
    fs::create_symlink(victim, C() / "OUT.TXT", ec);
    // The target does not exist. If the link were followed on Create, the host would make NEW.TXT
    // outside the drive.
    fs::create_symlink(temp.Path() / "outside" / "NEW.TXT", C() / "DANGLE.TXT", ec);
    // This path climbs out of C and comes back in. What counts is where a link ends, not the way
    // it takes.
    fs::create_symlink("../C/REAL/IN.TXT", C() / "BACK.TXT", ec); // relative, within
    ASSERT_FALSE(ec) << ec.message();

    EXPECT_EQ(files.GetFileAttributes("INLINK\\IN.TXT"), ATTR_ARCHIVE);
    EXPECT_EQ(files.GetFileAttributes("BACK.TXT"), ATTR_ARCHIVE);
    EXPECT_TRUE(files.SetCurrentDirectory("INLINK"));
    EXPECT_TRUE(files.SetCurrentDirectory("\\"));

    // A link in the middle of a path and one at its end are both covered. The last name is a file
    // that does not exist behind a folder link, so refusing only existing targets would not be
    // enough.
    for (const char* name : {"OUTDIR\\VICTIM.TXT", "OUT.TXT", "DANGLE.TXT", "OUTDIR\\NEW.TXT"}) {
        SCOPED_TRACE(name);
        for (OpenMode mode : {OpenMode::Read, OpenMode::Write, OpenMode::Create}) {
            int error = 0;
            EXPECT_EQ(files.OpenFile(name, mode, error), HFILE_ERROR);
            EXPECT_EQ(error, 5);
        }
        EXPECT_EQ(files.GetFileAttributes(name), -1);
        EXPECT_FALSE(files.SetFileAttributes(name, ATTR_READONLY));
        EXPECT_FALSE(files.DeleteFile(name));
        EXPECT_FALSE(files.RenameFile(name, "MOVED.TXT"));
        // The link is refused as a target as well as a source. Otherwise a file could be moved off
        // the drive.
        EXPECT_FALSE(files.RenameFile("REAL\\IN.TXT", name));
        EXPECT_EQ(files.HostFile(name, true), "");
        EXPECT_EQ(files.GetFullPathName(name), "");
    }
    EXPECT_FALSE(files.SetCurrentDirectory("OUTDIR"));
    EXPECT_FALSE(files.CreateDirectory("OUTDIR\\NEWDIR"));
    EXPECT_TRUE(Names("OUTDIR\\*.*").empty());
    // Links that stay within the drive are listed under their own names, INLINK as a directory.
    // OUTDIR, OUT.TXT and DANGLE.TXT are missing from the list.
    EXPECT_EQ(Names("*.*", ATTR_DIRECTORY),
              (std::vector<std::string>{"BACK.TXT", "INLINK", "REAL"}));

    // Read through the host, as the drive refuses this file. Write or Create going through would
    // have shown here or as one of the new names below.
    std::ifstream in(victim, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "victim");
    EXPECT_FALSE(fs::exists(temp.Path() / "outside" / "NEW.TXT"));
    EXPECT_FALSE(fs::exists(temp.Path() / "outside" / "NEWDIR"));
    EXPECT_TRUE(fs::exists(C() / "REAL" / "IN.TXT"));
}

// A directory's path holds at most 63 characters after "C:\", a whole path 79.
TEST_F(SimFilesTest, PathsStayWithinDosLimits) {
    std::string deep; // six levels of eight characters: 53 characters
    for (int i = 0; i < 6; ++i) {
        // Each level is made inside the one before. Six names of 8 characters and five separators
        // give 48 + 5 = 53.
        deep += std::string(i ? "\\" : "") + "LEVEL00" + std::to_string(i);
        ASSERT_TRUE(files.CreateDirectory(deep)) << deep;
    }
    ASSERT_EQ(deep.size(), 53u);
    // 53 characters, a separator and the 9 of the name make exactly 63, the longest directory
    // allowed. One letter more is refused just above the call that succeeds.
    const std::string full = deep + "\\ABCDEFG.I"; // 63
    EXPECT_FALSE(files.CreateDirectory(deep + "\\ABCDEFGH.I")) << "64 characters";
    ASSERT_TRUE(files.CreateDirectory(full));
    ASSERT_TRUE(files.SetCurrentDirectory(full));
    EXPECT_EQ(files.GetCurrentDirectory(), "C:\\" + full);
    // The drive, colon and backslash add 3 to the 63.
    EXPECT_EQ(files.GetCurrentDirectory().size(), 66u);
    // The limit applies to the whole path, not to what was typed: one letter here would make 63 +
    // 1 + 1 = 65.
    EXPECT_FALSE(files.CreateDirectory("A"));
    EXPECT_FALSE(fs::exists(C() / fs::path(full) / "A"));

    // A full 8.3 name fits in that directory; a longer host name does not.
    int error = 0;
    FileHandle f = files.OpenFile("ABCDEFGH.TXT", OpenMode::Create, error);
    ASSERT_NE(f, HFILE_ERROR);
    files.Close(f);
    // 66 for the directory, 1 for the separator and 12 for the name come to 79, the longest whole
    // path.
    EXPECT_EQ(files.GetFullPathName("ABCDEFGH.TXT").size(), 79u);
    // Made through the host, which has no such limit. Its 13 characters would bring the path to
    // 80.
    std::ofstream(C() / fs::path(full) / "LONGNAME.TEXT") << "x";
    EXPECT_EQ(files.GetFileAttributes("LONGNAME.TEXT"), -1);

    // What the host made deeper is out of reach.
    fs::create_directories(C() / fs::path(full) / "ZZ");
    std::ofstream(C() / fs::path(full) / "ZZ" / "F.TXT") << "x";
    // ZZ would make the directory 63 + 3 = 66 characters long, so every call that has to pass
    // through it fails, although it exists on the host.
    EXPECT_FALSE(files.SetCurrentDirectory("ZZ"));
    EXPECT_EQ(files.GetFileAttributes("ZZ"), -1);
    EXPECT_EQ(files.OpenFile("ZZ\\F.TXT", OpenMode::Read, error), HFILE_ERROR);
    EXPECT_EQ(error, 3);
    EXPECT_EQ(files.OpenFile("ZZ\\NEW.TXT", OpenMode::Create, error), HFILE_ERROR);
    EXPECT_FALSE(files.DeleteFile("ZZ\\F.TXT"));
    EXPECT_TRUE(Names("ZZ\\*.*").empty());
    // The refused change into ZZ must not have moved the current directory.
    EXPECT_EQ(files.GetCurrentDirectory(), "C:\\" + full);
}

// A drive made where the host stands deeper than DOS reaches starts at its root.
TEST_F(SimFilesTest, ADriveStartsAtItsRootWhenTheHostIsTooDeep) {
    // Two names of 40 and a separator come to 81 characters, past the 63 a directory may have. The
    // drive falls back to its root instead of taking a shortened path.
    fs::path deep = C() / std::string(40, 'a') / std::string(40, 'b');
    fs::create_directories(deep);
    const fs::path before = fs::current_path();
    fs::current_path(deep);
    files.MapDrive('C', C().string());
    // Put back before the check, so that later tests do not start in a folder that belongs to this
    // one.
    fs::current_path(before);
    EXPECT_EQ(files.GetCurrentDirectory(), "C:\\");
}

} // namespace
} // namespace tavrin
