// COMMFILEBOX over the simulated file dialog: what the dialog is asked, which answers it takes,
// and what the command stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/dispatch.h"
#include "interp/parse_line.h"
#include "interp/variables.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

// Runs COMMFILEBOX lines through the parser and dispatcher and checks the dialog request, the
// returned status and the variables afterwards. The fixture's temporary folder serves as drive C:
// and holds a plain file, a read-only file and a subfolder. Answer has to be called before Run: it
// installs a handler that gives one fixed reply and records requests for the test to inspect.
class FileDialogTest : public test::SimFixture {
  protected:
    void SetUp() override {
        sim.files.MapDrive('C', temp.Path().string());
        temp.Write("A.TXT", "a");
        temp.Write("RO.TXT", "r");
        // The bare name is looked up in the current directory of the simulated drives, so C: has
        // to be mapped first.
        ASSERT_TRUE(sim.files.SetFileAttributes("RO.TXT", ATTR_READONLY));
        std::filesystem::create_directory(temp.Path() / "SUB");
    }
    // A parse error is returned without dispatching. The line's atoms are released on both paths,
    // after Dispatch has finished with them.
    StatusCode Run(const char* text) {
        ParsedLine line;
        StatusCode s = ParseLine(text, line);
        if (s == STATUS_OK) s = Dispatch(line);
        ReleaseLineAtoms(line);
        return s;
    }
    // Answers every dialog with file ("" cancels) and keeps what it was asked.
    void Answer(const std::string& file) {
        // file is captured by value because the handler runs later, during Run, when the caller's
        // temporary string is gone.
        sim.dialogs.SetHandler([this, file](const sim::FileDialogRequest& request) {
            requests.push_back(request);
            return sim::FileDialogAnswer{file.empty(), file};
        });
    }
    // The conversion to std::string stops at the first zero, so an emptied variable reads as "".
    std::string Text(std::int16_t kind, std::int16_t index) {
        char text[256];
        ReadString(kind, index, text);
        return text;
    }
    std::vector<sim::FileDialogRequest> requests;
};

// Take is called directly, without a command. Opening needs an existing file; saving also takes a
// new name, but its folder must exist and the target may be neither read-only nor a folder.
// Accepted names come back as full upper-case paths with backslashes: "sub/new.txt" gives
// "C:\SUB\NEW.TXT".
TEST_F(FileDialogTest, TheDialogTakesOnlyFilesItAccepts) {
    struct Row {
        bool save;
        const char* file;
        const char* path; // "" when refused
    } rows[] = {
        {false, "a.txt", "C:\\A.TXT"},
        {false, "C:\\SUB\\..\\RO.TXT", "C:\\RO.TXT"},
        {false, "MISSING.TXT", ""},
        {false, "SUB", ""},
        {false, "/etc/passwd", ""}, // only a name on drive C:
        {false, "..\\A.TXT", ""},
        {true, "A.TXT", "C:\\A.TXT"},
        {true, "sub/new.txt", "C:\\SUB\\NEW.TXT"},
        {true, "RO.TXT", ""},
        {true, "SUB", ""},
        {true, "NODIR\\X.TXT", ""},
        {true, "D:\\X.TXT", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        sim::FileDialogOutcome outcome = sim.dialogs.Take(row.save, row.file);
        EXPECT_EQ(outcome.chosen, *row.path != '\0');
        EXPECT_EQ(outcome.path, row.path);
        // A refusal text is present exactly when nothing was chosen.
        EXPECT_EQ(outcome.refusal.empty(), outcome.chosen);
    }
    // Looking changed nothing.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "SUB" / "NEW.TXT"));
    EXPECT_EQ(sim.files.GetCurrentDirectory(), "C:\\");
}

TEST_F(FileDialogTest, TheDialogIsAskedWithTheScriptsTitleAndFilter) {
    // The empty answer cancels both dialogs, and the commands still return STATUS_OK: a cancel is
    // no error.
    Answer("");
    ASSERT_EQ(Run("COMMFILEBOX SAVE READONLY \"Pick\" \"Text (*.TXT)|*.TXT|\""), STATUS_OK);
    ASSERT_EQ(Run("COMMFILEBOX"), STATUS_OK);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].title, "Pick");
    // The filter is passed on with its bars, as the script wrote it.
    EXPECT_EQ(requests[0].filter, "Text (*.TXT)|*.TXT|");
    EXPECT_TRUE(requests[0].readOnlyShown);
    EXPECT_FALSE(requests[1].save);
    EXPECT_EQ(requests[1].title, "");
    EXPECT_EQ(requests[1].filter, "");
    EXPECT_FALSE(requests[1].readOnlyShown);
}

TEST_F(FileDialogTest, ChosenFilesFillTheVariablesAndRefusalsCancel) {
    Answer("sub/../a.txt");
    ASSERT_EQ(Run("COMMFILEBOX PATHNAME $[5] FILENAME $N"), STATUS_OK);
    // PATHNAME receives the resolved full path and FILENAME the last part of it; 'N' - 'A' is
    // index 13.
    EXPECT_EQ(Text(VAR_STRING | VAR_ELEMENT, 5), "C:\\A.TXT");
    EXPECT_EQ(Text(VAR_STRING, 'N' - 'A'), "A.TXT");

    // A refused answer is reported to the host and counts as a cancel.
    bool reported = false;
    sim.dialogs.SetReport([&](const sim::FileDialogRequest&, const sim::FileDialogAnswer& answer,
                              const sim::FileDialogOutcome& outcome) {
        reported = answer.file == "MISSING.TXT" && !outcome.refusal.empty();
    });
    Answer("MISSING.TXT");
    ASSERT_EQ(Run("COMMFILEBOX PATHNAME $[5] FILENAME $N"), STATUS_OK);
    EXPECT_TRUE(reported);
    // Both variables were filled by the first run, so empty texts here show that a cancel clears
    // them.
    EXPECT_EQ(Text(VAR_STRING | VAR_ELEMENT, 5), "");
    EXPECT_EQ(Text(VAR_STRING, 'N' - 'A'), "");
}

TEST_F(FileDialogTest, WithoutAHandlerOrDialogsTheDialogIsCancelled) {
    StoreStringVariable(VAR_STRING, 0, "old");
    ASSERT_EQ(Run("COMMFILEBOX FILENAME $A"), STATUS_OK);
    EXPECT_EQ(Text(VAR_STRING, 0), "");

    // Stored again because the first half has just cleared it.
    StoreStringVariable(VAR_STRING, 0, "old");
    // Copying the installed platform keeps its other services, so the missing dialogs are the sole
    // difference.
    Platform without = Os();
    without.dialogs = nullptr;
    InstallPlatform(without);
    EXPECT_EQ(Run("COMMFILEBOX FILENAME $A"), STATUS_OK);
    EXPECT_EQ(Text(VAR_STRING, 0), "");
}

TEST_F(FileDialogTest, ParameterErrorsComeBeforeTheDialog) {
    Answer("A.TXT");
    StoreStringVariable(VAR_STRING, 0, "old");
    for (const char* text :
         {"COMMFILEBOX FILENAME $A PATHNAME", "COMMFILEBOX FILENAME $A BROWSE $A",
          "COMMFILEBOX FILENAME $A \"t\" \"f\" \"x\"", "COMMFILEBOX PATHNAME #A FILENAME $A",
          "COMMFILEBOX FILENAME $A @A"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Run(text), ERR_INVALID_PARAMETER);
    }
    // No request and an unchanged $A show that the line is checked completely before the dialog
    // opens or a variable is cleared.
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(Text(VAR_STRING, 0), "old");
}

TEST_F(FileDialogTest, AFullStringTableIsOutOfMemoryAfterTheChoice) {
    Answer("A.TXT");
    // Added before the table is filled, as otherwise parsing the line could already run out of
    // atoms and the dialog would not be reached.
    Atom word = Atoms().AddAtom("PATHNAME"); // the line's own word still gets its atom
    ASSERT_NE(word, 0);
    test::FillAtomTable();
    EXPECT_EQ(Run("COMMFILEBOX PATHNAME $P"), ERR_OUT_OF_MEMORY);
    // The one request places the failure after the dialog, when the chosen path has to be stored.
    EXPECT_EQ(requests.size(), 1u);
}

} // namespace
} // namespace tavrin
