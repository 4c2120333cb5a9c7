// What a file dialog shows and accepts, decided from ShowFileDialog's options.
#include <gtest/gtest.h>

#include <string>

#include "platform/dialog_api.h"
#include "platform/file_dialog_rules.h"

namespace tavrin {
namespace {

using namespace std::string_literals;

// Compares the settings derived from a dialog's options, title and filter with exact expectations.
// A table runs option combinations through PrepareFileDialog; the later tests pin the refusal of
// large options, the cutting of long text and the file name taken from a path. The two byte
// strings are the filters the table expects, and they need the s suffix because a plain literal
// would end at its first embedded zero.
const std::string kEditorBytes = "Tavrin Files (*.TVR)\0*.TVR\0All Files (*.*)\0*.*\0\0\0"s;
const std::string kTextBytes = "Text (*.TXT)\0*.TXT\0\0\0"s;

// In the rows, FILEDLG_SAVE turns noReadOnlyReturn on and fileMustExist off; a caller's title
// drops the default extension, and a caller's filter drops the overwrite prompt.
struct Row {
    unsigned options;
    const char* title;
    std::string filter;
    const char* extension;
    bool hideReadOnly, noReadOnlyReturn, overwritePrompt, fileMustExist;
};

TEST(FileDialogRules, OptionsDecideTitleFilterFlagsAndExtension) {
    const Row rows[] = {
        {0, kOpenTitle, kEditorBytes, "TVR", true, false, false, true},
        {FILEDLG_SAVE, kSaveTitle, kEditorBytes, "TVR", true, true, true, false},
        {FILEDLG_CALLER_TITLE | FILEDLG_CALLER_FILTER, "Pick", kTextBytes, "", true, false, false,
         true},
        {FILEDLG_SAVE | FILEDLG_CALLER_FILTER, kSaveTitle, kTextBytes, "TVR", true, true, false,
         false},
        {FILEDLG_SAVE | FILEDLG_CALLER_TITLE, "Pick", kEditorBytes, "", true, true, true, false},
        {15, "Pick", kTextBytes, "", false, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.options);
        // Set anew for each row, since a row with FILEDLG_CALLER_TITLE leaves it empty.
        std::string name = "Pick";
        FileDialogSetup setup;
        ASSERT_EQ(PrepareFileDialog(row.options, name, "Text (*.TXT)|*.TXT|", setup),
                  FILEDLG_CHOSEN);
        EXPECT_EQ(setup.save, (row.options & FILEDLG_SAVE) != 0);
        EXPECT_EQ(setup.title, row.title);
        EXPECT_EQ(setup.filter, row.filter);
        EXPECT_EQ(setup.defaultExtension, row.extension);
        EXPECT_EQ(setup.hideReadOnly, row.hideReadOnly);
        EXPECT_EQ(setup.noReadOnlyReturn, row.noReadOnlyReturn);
        EXPECT_EQ(setup.overwritePrompt, row.overwritePrompt);
        EXPECT_EQ(setup.fileMustExist, row.fileMustExist);
        // The caller's title moves into the dialog; otherwise the buffer is left alone.
        EXPECT_EQ(name, (row.options & FILEDLG_CALLER_TITLE) ? "" : "Pick");
    }
}

// 16 is the first value past 15, and its refusal has to come before the title is moved out or
// setup is written.
TEST(FileDialogRules, OptionsAbove15AreRefusedUntouched) {
    std::string name = "Pick";
    FileDialogSetup setup;
    setup.title = "before";
    EXPECT_EQ(PrepareFileDialog(16, name, "", setup), FILEDLG_BAD_OPTIONS);
    EXPECT_EQ(name, "Pick");
    EXPECT_EQ(setup.title, "before");
}

TEST(FileDialogRules, FiltersAndTitlesFitTheDialogsBuffers) {
    EXPECT_EQ(DialogFilter(""), "\0\0"s);
    // A bar becomes a zero and two zeros follow the text, so a filter that itself ends in a bar,
    // as for kTextBytes, ends in three.
    EXPECT_EQ(DialogFilter("Text|*.TXT"), "Text\0*.TXT\0\0"s);
    // 300 characters are cut to FILEDLG_BUFFER - 2, which leaves room for the two closing zeros.
    std::string filter = DialogFilter(std::string(300, 'x'));
    EXPECT_EQ(filter.size(), FILEDLG_BUFFER);
    EXPECT_EQ(filter.substr(FILEDLG_BUFFER - 3), "x\0\0"s);

    std::string name(300, 't');
    FileDialogSetup setup;
    PrepareFileDialog(FILEDLG_CALLER_TITLE, name, "", setup);
    EXPECT_EQ(setup.title.size(), FILEDLG_BUFFER - 1);
}

TEST(FileDialogRules, FileTitleIsTheNameWithoutDirectory) {
    EXPECT_EQ(FileTitleOf("C:\\DIR\\A.TXT"), "A.TXT");
    // A colon ends the directory part too, as does a forward slash.
    EXPECT_EQ(FileTitleOf("C:A.TXT"), "A.TXT");
    EXPECT_EQ(FileTitleOf("dir/b.tvr"), "b.tvr");
    EXPECT_EQ(FileTitleOf("PLAIN"), "PLAIN");
}

} // namespace
} // namespace tavrin
