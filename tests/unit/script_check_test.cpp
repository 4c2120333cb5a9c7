// The script check: what each small script reports, with its line, and that nothing runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interp/atoms.h"
#include "interp/run_state.h"
#include "interp/script_check.h"
#include "interp/variables.h"
#include "platform/sim/sim_platform.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

// Runs CheckScript over small scripts in the simulated editor and compares its findings, flattened
// to strings, with the expected lists. Check is the path for every script: it sets the editor
// text, supplies a stub that answers for CALL targets, and formats each finding with its line,
// severity, code and text. The last test then looks at the desktop, the variables, the loop stack
// and the atom table to show that checking ran nothing and left nothing behind. Atoms and g_run
// are global, so SetUp resets them before each test.
class ScriptCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::make_unique<test::TempFolder>();
        os_ = std::make_unique<sim::SimPlatform>((folder_->Path() / "WIN.INI").string());
        // Drive C leads into the temporary folder, so a path on C: stays inside it.
        os_->files.MapDrive('C', folder_->Path().string());
        os_->Install();
        Atoms().Reset();
        g_run = InterpreterState{};
    }
    void TearDown() override {
        // The platform is released before the folder that its WIN.INI and drive C lie in.
        os_.reset();
        folder_.reset();
    }

    // Each finding as "LINE error|warning CODE: TEXT".
    std::vector<std::string> Check(const std::string& script) {
        // CheckScript is given no text; it reads the script from the editor, so this has to come
        // first.
        os_->editor.SetText(script);
        std::vector<std::string> out;
        // Stands in for the search for called scripts, so no files are needed. The names match
        // exactly and in lower case, and any other name counts as missing, as "gone.tvr" does in
        // the table.
        auto lookup = [](const std::string& name) {
            if (name == "exists.tvr") return CallTarget::Found;
            if (name == "big.tvr") return CallTarget::TooLarge;
            return CallTarget::Missing;
        };
        for (const CheckFinding& f : CheckScript(lookup))
            out.push_back(std::to_string(f.line) +
                          (f.severity == CheckSeverity::Error ? " error " : " warning ") + f.code +
                          ": " + f.text);
        return out;
    }

    std::unique_ptr<test::TempFolder> folder_;
    std::unique_ptr<sim::SimPlatform> os_;
};

struct Case {
    // Lines are parted by \r\n, and findings count them from 1.
    std::string script;
    // The full expected list in the order reported; empty means that the script must give no
    // finding at all.
    std::vector<std::string> findings;
};

TEST_F(ScriptCheckTest, ReportsEachFaultOnItsLine) {
    // 310 characters: 9 for `MESSAGE "`, 300 for the x's and 1 for the closing quote. The
    // long-line finding quotes this number, so changing the text changes the expected message.
    const std::string longLine = "MESSAGE \"" + std::string(300, 'x') + "\"";
    std::string many = "BEEP";
    // Gives 33 parameters, one over the limit of 32. Each one adds two characters, so the row that
    // cuts two from the end has exactly 32 and must give no finding.
    for (int i = 0; i < 33; ++i)
        many += " 1";
    const std::vector<Case> cases = {
        {"MESSAGE \"fine\"\r\n; a comment\r\n:Label\r\n#A = 1", {}},
        {"BEEP\r\nFROB 1", {"2 error parse: Unknown command"}},
        {"#A = 1 +", {"1 error parse: Parameter error"}},
        {"#A =", {"1 error parse: Not a valid equation specified"}},
        {"#A 1", {"1 error parse: Expected to find an equal sign for the equation begun"}},
        {"#A = 1 / 0", {"1 error parse: Divide by zero error"}},
        // What a variable holds is not judged.
        {"#A = 1 / #B\r\nIF #B THEN #C = 5 % #B", {}},
        {"GOTO Done\r\n:Done", {}},
        {"GOTO Done\r\n:Done ",
         {"1 error no-label: No such label error: no label line :Done (line 2 has :Done , which "
          "has a blank more)"}},
        {"GOTO Done\r\n:done",
         {"1 error no-label: No such label error: no label line :Done (line 2 has :done, which "
          "differs in case)"}},
        {"ONERR Fix\r\nIF 1 THEN GOTO Nowhere",
         {"1 error no-label: No such label error: no label line :Fix",
          "2 error no-label: No such label error: no label line :Nowhere"}},
        {"NEXT\r\nFOR #I = 1 TO 2\r\nNEXT",
         {"1 error next-without-for: No FOR loop in progress for NEXT"}},
        {"BREAK\r\nFOR #I = 1 TO 2\r\nNEXT",
         {"1 error break-without-for: No FOR loop in progress for BREAK"}},
        {"FOR #I = 1 TO 2\r\nBREAK",
         {"1 error for-without-next: Missing NEXT for BREAK: no NEXT follows this FOR",
          "2 error break-without-next: Missing NEXT for BREAK"}},
        // A jump from inside a loop keeps it open, and a NEXT no run reaches is not judged.
        {"FOR #I = 1 TO 2\r\nGOTO Body\r\nNEXT\r\n:Body\r\nIF #I = 1 THEN BREAK\r\nNEXT", {}},
        {"END\r\nNEXT",
         {"2 warning unreachable: No line leads here: it follows the end of the "
          "run on line 1 with no label between"}},
        {"CALL \"exists.tvr\"\r\nCALL $A\r\nCALL \"gone.tvr\"\r\nCALL \"big.tvr\"",
         {"3 error call-missing: A DOS error has occurred: no script gone.tvr beside this one",
          "4 error call-too-large: File called is too large: big.tvr exceeds 32767 bytes"}},
        {"FORMAT A:\r\nPREVCHILD",
         {"1 error reserved: You cannot use the command specified: FORMAT is a reserved word",
          "2 error parse: Unknown command"}},
        {"TYPE \"x\"",
         {"1 warning service: You cannot use the command specified unless the system service "
          "is present: TYPE"}},
        {longLine,
         {"1 warning long-line: Line is 310 characters long: all after the 255th is ignored"}},
        {many,
         {"1 warning many-parameters: More than 32 parameters: all after the 32nd are ignored"}},
        // IF parses its command part again from its start: only the part's count matters.
        {"IF 1 THEN " + many,
         {"1 warning many-parameters: More than 32 parameters: all after the 32nd are ignored"}},
        {"IF 1 THEN " + many.substr(0, many.size() - 2), {}},
        {"ACTIVATE Timeout\r\nMESSAGE LEFT \"ab\" 1\r\nIF 1 THEN ACTIVATE Hours",
         {"1 warning keyword-word: Timeout is read as the keyword TIME; quote it to keep it a "
          "word",
          "3 warning keyword-word: Hours is read as the keyword HOUR; quote it to keep it a "
          "word"}},
        {":A\r\n:B\r\n:A",
         {"3 warning duplicate-label: Label :A is defined again: the one on line 1 is used"}},
        {"BEEP\r\nSTOP\r\n; gone\r\nBEEP\r\nBEEP\r\n:Back\r\nEND\r\n:Later\r\nBEEP",
         {"4 warning unreachable: No line leads here: it follows the end of the run on line 2 "
          "with no label between"}},
        {"IF 1 THEN END\r\nBEEP", {}},
        {"IF \"x\" THEN BEEP\r\nIF $A THEN BEEP",
         {"1 warning text-condition: IF tests a lone text: the condition holds whenever it is "
          "not empty"}},
        {"IF $A GT \"b\" THEN BEEP",
         {"1 warning comparison: IF compares texts with GT, a comparison of numbers",
          "1 error parse: Unknown command"}},
        {"IF #A EI 3 THEN BEEP",
         {"1 warning comparison: IF compares numbers with EI, a comparison of texts",
          "1 error parse: Unknown command"}},
        {"IF #A = \"x\" THEN BEEP\r\nIF $A EQ 5 THEN BEEP",
         {"1 warning comparison: IF compares a number with a text",
          "2 warning comparison: IF compares a text with a number"}},
    };
    // All rows share one platform with no SetUp between them, so a check that left labels, loops
    // or variables behind would upset later rows. Comparing whole vectors also catches extra
    // findings and a changed order.
    for (const Case& c : cases)
        EXPECT_EQ(Check(c.script), c.findings) << c.script;
}

TEST_F(ScriptCheckTest, RunsNothingAndLeavesAFreshState) {
    const char* script = "$A = \"kept\"\r\n#B = 7\r\nMESSAGE \"x\"\r\nFOR #I = 1 TO 2\r\nNEXT\r\n"
                         "IF $A EQ \"kept\" THEN GOTO Nowhere";
    std::vector<std::string> first = Check(script);
    // The second check must not be affected by anything the first one left.
    EXPECT_EQ(Check(script), first);
    // The assignment on line 1 does not reach line 6: its label is judged either way.
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(os_->desktop.Boxes().empty());
    EXPECT_EQ(ReadNumber(VAR_INTEGER, 1), 0);
    // -1 means that no loop is open, although the script has a FOR.
    EXPECT_EQ(g_run.forTop, -1);
    // Every entry is free again, including those taken to parse the lines.
    EXPECT_EQ(Atoms().Free(), ATOM_CAPACITY);
}

} // namespace
} // namespace tavrin
