// GETENTRY and SETENTRY on WIN.INI and on private profile files.
#include <gtest/gtest.h>

#include <string>

#include "file_commands_fixture.h"
#include "interp/status.h"

namespace tavrin {
namespace {

using test::FileCommandTest;

class ProfileTest : public FileCommandTest {
  protected:
    std::string WinIni() const {
        std::ifstream in(sim.system.WinIni(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(ProfileTest, WinIniEntriesWithDefaultsAndCase) {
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
    ASSERT_EQ(Run("GETENTRY \"App\" \"Key\" $A \"\\conf\\app.ini\""), STATUS_OK);
    EXPECT_EQ(Named('A'), "v2");
    ASSERT_EQ(Run("GETENTRY \"App\" \"Key\" $A \"Q:\\APP.INI\""), STATUS_OK);
    EXPECT_EQ(Named('A'), "");
}

TEST_F(ProfileTest, ALongValueComesBackCut) {
    std::ofstream(sim.system.WinIni(), std::ios::binary)
        << "[S]\r\nK=" << std::string(300, 'v') << "\r\n";
    ASSERT_EQ(Run("GETENTRY \"S\" \"K\" $A"), STATUS_OK);
    EXPECT_EQ(Named('A'), std::string(254, 'v'));
}

TEST_F(ProfileTest, RefusedLinesWriteAndStoreNothing) {
    ASSERT_EQ(Run("$A = \"kept\""), STATUS_OK);
    const std::string before = WinIni();
    struct Row {
        const char* line;
        StatusCode status;
    };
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
