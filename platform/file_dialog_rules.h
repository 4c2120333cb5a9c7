// What a file dialog shows and accepts, decided from ShowFileDialog's options alike in both
// hosts.
#pragma once
#include <string>
#include <string_view>

namespace tavrin {

inline constexpr const char* kEditorFilter = "Tavrin Files (*.TVR)|*.TVR|All Files (*.*)|*.*|";
inline constexpr const char* kSaveTitle = "Tavrin - Save File As";
inline constexpr const char* kOpenTitle = "Tavrin - Open File";
// The dialog's own buffers, and so the longest filter it takes.
inline constexpr std::size_t FILEDLG_BUFFER = 256;

struct FileDialogSetup {
    bool save = false;
    std::string title;
    // As the dialog takes it: every "|" a NUL, two NULs after the last character.
    std::string filter;
    // "TVR", or empty for none.
    std::string defaultExtension;
    bool hideReadOnly = false;
    bool noReadOnlyReturn = false;
    bool overwritePrompt = false;
    bool fileMustExist = false;
};

// The "|"-separated text as the dialog takes it, cut to fit FILEDLG_BUFFER bytes.
std::string DialogFilter(std::string_view text);

// FILEDLG_BAD_OPTIONS for options outside 0 to 15; else fills setup and returns
// FILEDLG_CHOSEN. With FILEDLG_CALLER_TITLE the caller's title moves from name into the setup.
int PrepareFileDialog(unsigned options, std::string& name, const std::string& path,
                      FileDialogSetup& setup);

// The file's name without its directory.
std::string FileTitleOf(std::string_view path);

} // namespace tavrin
