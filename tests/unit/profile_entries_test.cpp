// GETENTRY and SETENTRY on WIN.INI and on private profile files.
#include <gtest/gtest.h>

#include <string>

#include "file_commands_fixture.h"
#include "interp/status.h"

namespace tavrin {
namespace {

using test::FileCommandTest;

// These tests run one-line GETENTRY and SETENTRY commands and check the status, the string
// variable that was filled and the bytes of the profile file on disk. Files, variables and the
// current directory carry over from one Run to the next within a test, so the order of the lines
// matters. A GETENTRY that finds no file or entry still succeeds and stores an empty text, while a
// SETENTRY that cannot write gives ERR_COMMAND_FAILED. Refused lines must leave both the variable
// and WIN.INI as they were.
class ProfileTest : public FileCommandTest {
  protected:
    // Reads in binary so that the \r\n line ends can be compared exactly. A file that cannot be
    // opened reads as an empty text.
    std::string WinIni() const {
        std::ifstream in(sim.system.WinIni(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(ProfileTest, WinIniEntriesWithDefaultsAndCase) {
    // $A is filled first, so the empty text found below must have been stored by GETENTRY.
    ASSERT_EQ(Run("$A = \"was here\""), STATUS_OK);
    ASSERT_EQ(Run("GETENTRY \"Desktop\" \"Wallpaper\" $A"), STATUS_OK);
    EXPECT_EQ(Named('A'), "");
    ASSERT_EQ(Run("SETENTRY \"Desktop\" \"Wallpaper\" \"Tiles.bmp\""), STATUS_OK);
    ASSERT_EQ(Run("GETENTRY \"DESKTOP\" \"wallpaper\" $[7]"), STATUS_OK);
    EXPECT_EQ(Element(7), "Tiles.bmp");
    EXPECT_NE(WinIni().find("[Desktop]\r\nWallpaper=Tiles.bmp\r\n"), std::string::npos);

    // The value is written as the line gives it, though the string table holds it in another
    // case already.
    ASSERT_EQ(Run("$B = \"hello\""), STATUS_OK);
    ASSERT_EQ(Run("SETENTRY \"Desktop\" \"Greeting\" \"HELLO\""), STATUS_OK);
    EXPECT_NE(WinIni().find("Greeting=HELLO\r\n"), std::string::npos);
}

TEST_F(ProfileTest, PrivateFilesBesideWinIniAndByDosName) {
    // APP.INI is read before anything has written it, and that is no error.
    ASSERT_EQ(Run("GETENTRY \"App\" \"Key\" $A \"APP.INI\""), STATUS_OK);
    EXPECT_EQ(Named('A'), "");
    ASSERT_EQ(Run("SETENTRY \"App\" \"Key\" \"v1\" \"APP.INI\""), STATUS_OK);
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "APP.INI"));
    ASSERT_EQ(Run("GETENTRY \"app\" \"KEY\" $A \"app.ini\""), STATUS_OK);
    EXPECT_EQ(Named('A'), "v1");

    // A folder that does not exist is not made.
    EXPECT_EQ(Run("SETENTRY \"App\" \"Key\" \"v2\" \"C:\\CONF\\APP.INI\""), ERR_COMMAND_FAILED);
    ASSERT_EQ(Run("MD C:\\CONF"), STATUS_OK);
    ASSERT_EQ(Run("SETENTRY \"App\" \"Key\" \"v2\" \"C:\\CONF\\APP.INI\""), STATUS_OK);
    EXPECT_EQ(Content("C:CONF/APP.INI"), "[App]\r\nKey=v2\r\n");
    // Without a drive letter the path is taken on the current drive. $A still holds "v1" from the
    // APP.INI beside WIN.INI, so "v2" shows that the file in CONF was read.
    ASSERT_EQ(Run("GETENTRY \"App\" \"Key\" $A \"\\conf\\app.ini\""), STATUS_OK);
    EXPECT_EQ(Named('A'), "v2");
    ASSERT_EQ(Run("GETENTRY \"App\" \"Key\" $A \"Q:\\APP.INI\""), STATUS_OK);
    EXPECT_EQ(Named('A'), "");
}

// A plain name lives beside WIN.INI; any other is a DOS name on the drives, relative to the
// current directory, that never climbs above a root nor makes a folder.
TEST_F(ProfileTest, PrivateNamesResolveAsTheProfileFunctionsResolveThem) {
    ASSERT_EQ(Run("MD C:\\CONF"), STATUS_OK);
    ASSERT_EQ(Run("MD C:\\WORK"), STATUS_OK);
    // The relative rows below start from C:\WORK: "..\CONF\UP.INI" goes up to the root and down
    // into CONF, while "..\..\APP.INI" would need a second step above the root and fails.
    ASSERT_EQ(Run("CD C:\\WORK"), STATUS_OK);
    struct Row {
        const char* name;
        const char* host; // the file written, under the fixture's folder; nullptr: none
    };
    const Row rows[] = {
        {"APP.INI", "APP.INI"},
        {"longprofile.ini", "LONGPROF.INI"},
        {"C:HERE.INI", "C/WORK/HERE.INI"},
        {"..\\CONF\\UP.INI", "C/CONF/UP.INI"},
        {"\\CONF\\ROOT.INI", "C/CONF/ROOT.INI"},
        {"/CONF/SLASH.INI", "C/CONF/SLASH.INI"},
        {"D:\\OTHER.INI", "D/OTHER.INI"},
        {"CONF\\APP.INI", nullptr}, // no C:\WORK\CONF
        {"NEWDIR\\APP.INI", nullptr},
        {"..\\..\\APP.INI", nullptr},
        {"C:\\..\\APP.INI", nullptr},
        {"..\\..\\..\\outside\\made\\here.ini", nullptr},
        {"..", nullptr},
        {"long name.ini", nullptr},
        {"Q:\\APP.INI", nullptr},
        {"C:\\CONF", nullptr}, // a directory
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string name = std::string("\"") + row.name + "\"";
        EXPECT_EQ(Run("SETENTRY \"S\" \"K\" \"v\" " + name),
                  row.host ? STATUS_OK : ERR_COMMAND_FAILED);
        // Reading succeeds even for names that could not be written. It must then empty $A, which
        // still holds "v" from the rows before.
        ASSERT_EQ(Run("GETENTRY \"S\" \"K\" $A " + name), STATUS_OK);
        EXPECT_EQ(Named('A'), row.host ? "v" : "");
        if (row.host) {
            // The host file is opened directly, because a write and a read that agreed on the
            // wrong place would still return "v".
            std::ifstream in(temp.Path() / row.host, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[S]\r\nK=v\r\n");
        }
    }
    EXPECT_EQ(Listing("C:"), (std::vector<std::string>{"CONF", "WORK"}));
    EXPECT_EQ(Listing("C:WORK"), (std::vector<std::string>{"HERE.INI"}));
    // Three steps up from C/WORK under the fixture's folder would lead to that folder's parent, so
    // this is where an unchecked name would have made "outside".
    EXPECT_FALSE(std::filesystem::exists(temp.Path().parent_path() / "outside"));
}

// As Windows' profile functions, a read-only profile file is not rewritten.
TEST_F(ProfileTest, AReadOnlyProfileStaysAsItIs) {
    Make("C:RO.INI", "[S]\r\nK=old\r\n");
    ASSERT_EQ(Run("SETATTR C:\\RO.INI READONLY"), STATUS_OK);
    EXPECT_EQ(Run("SETENTRY \"S\" \"K\" \"new\" \"C:\\RO.INI\""), ERR_COMMAND_FAILED);
    EXPECT_EQ(Content("C:RO.INI"), "[S]\r\nK=old\r\n");
    // The second case is a plain name beside WIN.INI, made read-only through the host's
    // permissions and not by SETATTR.
    std::string beside = temp.Write("RO.INI", "[S]\r\nK=old\r\n");
    std::filesystem::permissions(beside, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_EQ(Run("SETENTRY \"S\" \"K\" \"new\" \"RO.INI\""), ERR_COMMAND_FAILED);
    ASSERT_EQ(Run("GETENTRY \"S\" \"K\" $A \"ro.ini\""), STATUS_OK);
    EXPECT_EQ(Named('A'), "old");
}

TEST_F(ProfileTest, ALongValueComesBackCut) {
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before GETENTRY reads it.
    std::ofstream(sim.system.WinIni(), std::ios::binary)
        << "[S]\r\nK=" << std::string(300, 'v') << "\r\n";
    ASSERT_EQ(Run("GETENTRY \"S\" \"K\" $A"), STATUS_OK);
    // Of the 300 characters the first 254 are kept, and the cut is not reported as an error.
    EXPECT_EQ(Named('A'), std::string(254, 'v'));
}

TEST_F(ProfileTest, RefusedLinesWriteAndStoreNothing) {
    ASSERT_EQ(Run("$A = \"kept\""), STATUS_OK);
    const std::string before = WinIni();
    struct Row {
        const char* line;
        StatusCode status;
    };
    // The file name may be left out but not given as "". An unquoted word or a number does not
    // pass for a text, and a 5 after the file name is refused although an extra text there is
    // accepted.
    const Row rows[] = {
        {"GETENTRY \"S\" \"K\"", ERR_MISSING_PARAMETER},
        {"GETENTRY \"S\" \"K\" \"x\"", ERR_INVALID_PARAMETER},
        {"GETENTRY \"S\" \"K\" #A", ERR_INVALID_PARAMETER},
        {"GETENTRY S \"K\" $A", ERR_INVALID_PARAMETER},
        {"GETENTRY \"S\" 5 $A", ERR_INVALID_PARAMETER},
        {"GETENTRY \"\" \"K\" $A", ERR_EMPTY_STRING},
        {"GETENTRY \"S\" \"\" $A", ERR_EMPTY_STRING},
        {"GETENTRY \"S\" \"K\" $A \"\"", ERR_EMPTY_STRING},
        {"GETENTRY \"S\" \"K\" $A \"APP.INI\" 5", ERR_INVALID_PARAMETER},
        {"SETENTRY \"S\" \"K\" \"\"", ERR_EMPTY_STRING},
        {"SETENTRY \"S\" \"K\" \"v\" \"\"", ERR_EMPTY_STRING},
        {"SETENTRY \"S\" \"K\" v", ERR_INVALID_PARAMETER},
        {"SETENTRY \"S\" \"K\"", ERR_MISSING_PARAMETER},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Run(row.line), row.status);
        EXPECT_EQ(Named('A'), "kept");
        EXPECT_EQ(WinIni(), before);
    }
    // A fifth text is ignored.
    ASSERT_EQ(Run("SETENTRY \"S\" \"K\" \"v\" \"APP.INI\" \"extra\""), STATUS_OK);
    ASSERT_EQ(Run("GETENTRY \"S\" \"K\" $A \"APP.INI\" \"extra\""), STATUS_OK);
    EXPECT_EQ(Named('A'), "v");
}

} // namespace
} // namespace tavrin
