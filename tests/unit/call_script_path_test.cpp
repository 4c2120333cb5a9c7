// CALL makes the script it loads the current one: title and path, so that the editor's Save
// writes the text shown to the file it came from.
#include <gtest/gtest.h>

#include "interp/dispatch.h"
#include "interp/parse_line.h"
#include "interp/run_state.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

class CallScriptPathTest : public test::SimFixture {
  protected:
    void SetUp() override {
        sim.files.MapDrive('C', temp.Path().string());
        std::filesystem::create_directory(temp.Path() / "SUB");
        temp.Write("SUB/TWO.TVR", "MESSAGE \"two\"\r\n");
        g_scriptTitle = "ONE.TVR";
        g_scriptPath = "C:\\ONE.TVR";
    }
    void TearDown() override {
        g_scriptTitle = "(untitled)";
        g_scriptPath.clear();
    }
    StatusCode Run(const char* text) {
        ParsedLine line;
        StatusCode s = ParseLine(text, line);
        if (s == STATUS_OK) s = Dispatch(line);
        ReleaseLineAtoms(line);
        return s;
    }
};

TEST_F(CallScriptPathTest, ALoadedScriptBecomesTheCurrentPath) {
    ASSERT_EQ(sim.files.SetCurrentDirectory("SUB"), true);
    ASSERT_EQ(Run("CALL \"two.tvr\""), STATUS_OK);
    EXPECT_EQ(g_scriptTitle, "two.tvr");
    EXPECT_EQ(g_scriptPath, "C:\\SUB\\TWO.TVR");
}

TEST_F(CallScriptPathTest, AFailedCallKeepsTheCurrentScript) {
    EXPECT_EQ(Run("CALL \"missing.tvr\""), ERR_DOS);
    EXPECT_EQ(g_scriptTitle, "ONE.TVR");
    EXPECT_EQ(g_scriptPath, "C:\\ONE.TVR");
}

} // namespace
} // namespace tavrin
