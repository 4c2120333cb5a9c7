// COPY, REN and the names they build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/copy_rename.h"
#include "file_commands_fixture.h"
#include "interp/status.h"

namespace tavrin {
namespace {

using test::FileCommandTest;
using Names = std::vector<std::string>;

// Checks how a found name and a pattern combine into a new name, then runs COPY and REN through
// the interpreter on files of the mapped drives C and D. The tests compare the status, the count
// in g_fileCounter, the listings and contents, and that the current directory is the same after
// success and failure. Rows of a table often build on the files left by the rows before, so their
// order matters. For read and write errors a file service with adjustable faults takes the place
// of the normal one.
TEST(NameBuilder, BuildsFromTheFoundNameAndThePattern) {
    struct Row {
        const char* found;
        const char* pattern;
        const char* built;
    };
    const Row rows[] = {
        {"README.TXT", "*.BAK", "README.BAK"},
        {"README", "*.BAK", "README.BAK"},
        {"LETTER.DOC", "?????2.*", "LETTE2.DOC"},
        {"A.TXT", "*", "A"},
        {"A.TXT", "", "A.TXT"},
        {"A.TXT", "*.*", "A.TXT"},
        {"README", "*.*", "README"}, // no extension, no dot
        {"ABCDEFGH.XYZ", "??X*.?", "ABXDEFGH.X"},
        {"A.TXT", "NEW.DOC", "NEW.DOC"},
        {"LETTER.DOC", "?.?", "L.D"},
        // Texts that are no 8.3 names are cut as DOS cuts them.
        {"A.TXT", "LONGFILENAME.TEXT", "LONGFILE.TEX"},
        {"A.TXT", "*.BACKUP", "A.BAC"},
        {"A.TXT", "B.C.D", "B.C"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(BuildFileName(row.found, row.pattern), row.built)
            << row.found << " with " << row.pattern;
}

class CopyTest : public FileCommandTest {
  protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        Make("C:WORK/A.TXT", "alpha");
        Make("C:WORK/B.TXT", "beta");
        Make("C:WORK/C.DOC", "gamma");
        // Names without a path in the tests below are resolved from here.
        ASSERT_TRUE(Os().files->SetCurrentDirectory("C:\\WORK"));
    }
};

TEST_F(CopyTest, CopiesEveryMatchUnderItsBuiltName) {
    struct Row {
        const char* line;
        int files;
        const char* folder;
        Names listing;
    };
    // The first row adds two .BAK files, which is why the second copies five. A pattern that
    // matches nothing is no error: the count is 0 and the destination stays as it was.
    const std::vector<Row> rows = {
        {"COPY *.TXT *.BAK", 2, "C:WORK", {"A.BAK", "A.TXT", "B.BAK", "B.TXT", "C.DOC"}},
        {"COPY C:\\WORK D:", 5, "D:", {"A.BAK", "A.TXT", "B.BAK", "B.TXT", "C.DOC"}},
        {"COPY *.NONE D:\\", 0, "D:", {"A.BAK", "A.TXT", "B.BAK", "B.TXT", "C.DOC"}},
        {"copy c.doc d:\\c.new", 1, "D:", {"A.BAK", "A.TXT", "B.BAK", "B.TXT", "C.DOC", "C.NEW"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Run(row.line), STATUS_OK);
        EXPECT_EQ(g_fileCounter, row.files);
        EXPECT_EQ(Listing(row.folder), row.listing);
        EXPECT_EQ(Place(), "C:\\WORK");
    }
    EXPECT_EQ(Content("C:WORK/A.BAK"), "alpha");
    EXPECT_EQ(Content("D:A.TXT"), "alpha");
    EXPECT_EQ(Content("D:C.NEW"), "gamma");
}

TEST_F(CopyTest, ADirectoryDestinationTakesTheFilesUnderTheirNames) {
    // OUT has to exist beforehand: that makes it a directory to copy into and not the name of a
    // new file.
    std::filesystem::create_directories(Host("C:WORK/OUT"));
    Make("C:WORK/SUB/X.TXT", "x");
    // The source directory is relative: it must be read from where the command started.
    EXPECT_EQ(Run("COPY SUB\\*.TXT OUT"), STATUS_OK);
    EXPECT_EQ(g_fileCounter, 1);
    EXPECT_EQ(Content("C:WORK/OUT/X.TXT"), "x");
    // A directory as the source stands for all files in it, and the last part of the destination
    // is still a pattern, so X.TXT becomes X.OLD.
    EXPECT_EQ(Run("COPY SUB OUT\\*.OLD"), STATUS_OK);
    EXPECT_EQ(Content("C:WORK/OUT/X.OLD"), "x");
    EXPECT_EQ(Place(), "C:\\WORK");
}

TEST_F(CopyTest, WithoutADestinationFilesComeIntoTheCurrentDirectory) {
    Make("D:IN.TXT", "from d");
    EXPECT_EQ(Run("COPY D:IN.TXT"), STATUS_OK);
    EXPECT_EQ(g_fileCounter, 1);
    EXPECT_EQ(Content("C:WORK/IN.TXT"), "from d");
    EXPECT_EQ(Place(), "C:\\WORK");
}

TEST_F(CopyTest, AFileIsNeverCopiedOntoItself) {
    // Four ways to name the source again: no destination, other case, the full path and a path
    // through "..". Comparing the parameters as typed would miss them.
    const char* lines[] = {"COPY *.TXT", "COPY A.TXT a.txt", "COPY *.* C:\\WORK",
                           "COPY A.TXT ..\\WORK\\*.*"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Run(line), STATUS_OK);
        EXPECT_EQ(g_fileCounter, 0);
        // Creating the destination first would have emptied the source, so the contents are
        // checked as well as the count.
        EXPECT_EQ(Content("C:WORK/A.TXT"), "alpha");
        EXPECT_EQ(Content("C:WORK/B.TXT"), "beta");
    }
}

TEST_F(CopyTest, ACopyIsPlainWhateverItsSourceWas) {
    ASSERT_TRUE(Os().files->SetFileAttributes("A.TXT", ATTR_READONLY));
    ASSERT_EQ(Run("COPY A.TXT *.NEW"), STATUS_OK);
    // The whole attribute value is compared, so a read-only flag carried over from the source
    // would fail here.
    EXPECT_EQ(Os().files->GetFileAttributes("A.NEW"), ATTR_ARCHIVE);
}

// Both the current directory and the directory remembered for drive D must survive, whichever step
// of the command fails.
TEST_F(CopyTest, ThePlaceIsPutBackOnEveryReturn) {
    std::filesystem::create_directories(Host("D:B"));
    Make("C:A/F.TXT", "f");
    ASSERT_TRUE(Os().files->SetCurrentDirectory("D:\\B"));
    struct Row {
        const char* line;
        StatusCode status;
    };
    // Q: is not mapped and fails as source and as destination. The first row puts F.TXT into D:\B
    // and the last one renames it, which the check after the loop relies on.
    const Row rows[] = {
        {"COPY C:\\A\\*.* D:\\B", STATUS_OK},
        {"COPY *.TXT D:\\NOSUCH\\*.*", ERR_DOS},
        {"COPY Q:\\*.* D:\\B", ERR_DOS},
        {"COPY Q:*.* D:\\B", ERR_DOS},
        {"COPY *.TXT Q:", ERR_DOS},
        {"COPY C:\\NOSUCH\\*.* D:", ERR_DOS},
        {"REN Q:\\X\\*.* *.Y", ERR_DOS},
        {"REN D:*.TXT C:\\X.TXT", ERR_INVALID_PARAMETER},
        {"REN D:\\B\\*.TXT *.OLD", STATUS_OK},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Run(row.line), row.status);
        EXPECT_EQ(Place(), "C:\\WORK");
        // Drives are numbered from 1 for A, so 4 is D.
        EXPECT_EQ(Os().files->GetDriveDirectory(4), "D:\\B");
    }
    EXPECT_EQ(Content("D:B/F.OLD"), "f");
}

TEST_F(CopyTest, LargeFilesCopyInFullBuffers) {
    UseFaultyFiles();
    // Set again because the file service has just been exchanged.
    ASSERT_TRUE(Os().files->SetCurrentDirectory("C:\\WORK"));
    struct Row {
        long size;
        std::vector<long> reads;
        std::vector<long> writes;
    };
    // The buffer holds 32768 bytes, and a read that returns less ends the copy. A size of 65536
    // therefore needs a third read that returns 0, while 32769 ends with the read of 1 byte. An
    // empty file is read once and never written.
    const std::vector<Row> rows = {
        {65536, {32768, 32768, 0}, {32768, 32768}},
        {32769, {32768, 1}, {32768, 1}},
        {32767, {32767}, {32767}},
        {0, {0}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        // The bytes differ between buffers so that a repeated or swapped one shows. With i * 7
        // alone the pattern would repeat every 256 bytes and both buffers would be equal; i / 251
        // shifts it.
        std::string content(static_cast<std::size_t>(row.size), '\0');
        for (std::size_t i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>(i * 7 + i / 251);
        Make("C:WORK/BIG.DAT", content);
        faulty.reads.clear();
        faulty.writes.clear();
        ASSERT_EQ(Run("COPY BIG.DAT *.CPY"), STATUS_OK);
        EXPECT_EQ(g_fileCounter, 1);
        EXPECT_EQ(faulty.reads, row.reads);
        EXPECT_EQ(faulty.writes, row.writes);
        // BIG.CPY is left from the row before, so a smaller size also shows that the older, longer
        // copy is replaced completely.
        EXPECT_EQ(Content("C:WORK/BIG.CPY"), content);
    }
}

TEST_F(CopyTest, AFailedCopyIsReportedAndLeavesNoPartOfItself) {
    UseFaultyFiles();
    ASSERT_TRUE(Os().files->SetCurrentDirectory("C:\\WORK"));
    // 40000 bytes take two reads, so the second can fail after part of the copy has been written.
    Make("C:WORK/BIG.DAT", std::string(40000, 'b'));
    Make("C:WORK/KEEP.CPY", "old");
    ASSERT_TRUE(Os().files->SetFileAttributes("KEEP.CPY", ATTR_READONLY));

    struct Row {
        const char* what;
        std::string refuse;
        int failRead;
        long shortWrite;
        const char* line;
        const char* absent; // the copy that must not exist afterwards
    };
    // An empty name, 0 and -1 switch the respective fault off, so each row has exactly one.
    const std::vector<Row> rows = {
        {"source cannot be opened", "BIG.DAT", 0, -1, "COPY BIG.DAT *.CPY", "C:WORK/BIG.CPY"},
        {"second read fails", "", 2, -1, "COPY BIG.DAT *.CPY", "C:WORK/BIG.CPY"},
        {"disk full", "", 0, 1000, "COPY BIG.DAT D:\\", "D:BIG.DAT"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        faulty.refuseToOpen = row.refuse;
        faulty.failReadNumber = row.failRead;
        faulty.shortWriteAfter = row.shortWrite;
        faulty.reads.clear();
        EXPECT_EQ(Run(row.line), ERR_DOS);
        EXPECT_EQ(g_fileCounter, 0);
        EXPECT_FALSE(Exists(row.absent));
        EXPECT_EQ(Place(), "C:\\WORK");
    }
    // With the faults off, the next failure can come only from KEEP.CPY being read-only.
    faulty.refuseToOpen.clear();
    faulty.failReadNumber = 0;
    faulty.shortWriteAfter = -1;

    // A destination that cannot be created is reported and keeps what it held.
    Make("C:WORK/KEEP.DAT", "new");
    EXPECT_EQ(Run("COPY KEEP.DAT *.CPY"), ERR_DOS);
    // Removing a failed copy must not extend to a file that was there before.
    EXPECT_EQ(Content("C:WORK/KEEP.CPY"), "old");
    EXPECT_EQ(g_fileCounter, 0);
}

TEST_F(CopyTest, RefusedParameters) {
    struct Row {
        const char* line;
        StatusCode status;
    };
    const Row rows[] = {
        {"COPY", ERR_MISSING_PARAMETER},         {"COPY 5", ERR_INVALID_PARAMETER},
        {"COPY A.TXT 5", ERR_INVALID_PARAMETER}, {"COPY \"\"", ERR_EMPTY_STRING},
        {"COPY A.TXT \"\"", ERR_EMPTY_STRING},   {"REN A.TXT", ERR_MISSING_PARAMETER},
        {"REN A.TXT 5", ERR_INVALID_PARAMETER},  {"RENAME \"\" B.TXT", ERR_EMPTY_STRING},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Run(row.line), row.status) << row.line;
    // No refused line may have copied or renamed anything.
    EXPECT_EQ(Listing("C:WORK"), (Names{"A.TXT", "B.TXT", "C.DOC"}));
}

class RenameTest : public FileCommandTest {};

TEST_F(RenameTest, RenamesEveryMatchThatCanBeRenamed) {
    Make("C:WORK/A.TXT", "a");
    Make("C:WORK/B.TXT", "b");
    Make("C:WORK/B.BAK", "old b");
    Make("C:R.TXT", "root");
    ASSERT_TRUE(Os().files->SetCurrentDirectory("C:\\WORK"));
    struct Row {
        const char* line;
        StatusCode status;
        int files;
        Names work;
        Names root;
    };
    // The refused rows expect the 1 left by the row before, since a bad parameter does not reset
    // the count. A new name may not contain a path. A name that cannot be given, such as
    // "A+B.BAK", is skipped like an existing one, with STATUS_OK and a count of 0. In "?2.*" the
    // "?" keeps the B, giving B2.TXT.
    const std::vector<Row> rows = {
        // B.TXT's new name exists: skipped, not counted.
        {"REN *.TXT *.BAK", STATUS_OK, 1, {"A.BAK", "B.BAK", "B.TXT"}, {"R.TXT", "WORK"}},
        {"REN \\*.TXT *.OLD", STATUS_OK, 1, {"A.BAK", "B.BAK", "B.TXT"}, {"R.OLD", "WORK"}},
        {"RENAME b.txt ?2.*", STATUS_OK, 1, {"A.BAK", "B.BAK", "B2.TXT"}, {"R.OLD", "WORK"}},
        {"REN A.BAK C:\\B.TXT",
         ERR_INVALID_PARAMETER,
         1,
         {"A.BAK", "B.BAK", "B2.TXT"},
         {"R.OLD", "WORK"}},
        {"REN A.BAK SUB/B.TXT",
         ERR_INVALID_PARAMETER,
         1,
         {"A.BAK", "B.BAK", "B2.TXT"},
         {"R.OLD", "WORK"}},
        {"REN *.NONE *.X", STATUS_OK, 0, {"A.BAK", "B.BAK", "B2.TXT"}, {"R.OLD", "WORK"}},
        {"REN A.BAK A+B.BAK", STATUS_OK, 0, {"A.BAK", "B.BAK", "B2.TXT"}, {"R.OLD", "WORK"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Run(row.line), row.status);
        EXPECT_EQ(g_fileCounter, row.files);
        EXPECT_EQ(Listing("C:WORK"), row.work);
        EXPECT_EQ(Listing("C:"), row.root);
        EXPECT_EQ(Place(), "C:\\WORK");
    }
    // The skipped rename of B.TXT must not have overwritten the file already bearing the new name.
    EXPECT_EQ(Content("C:WORK/B.BAK"), "old b");
    EXPECT_EQ(Content("C:WORK/A.BAK"), "a");
}

} // namespace
} // namespace tavrin
