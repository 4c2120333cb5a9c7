/*
 * Puts up the modal dialogs: input box, list box and the common file dialogs. The first two screen
 * their owner through OursOrNone and leave the work to their own runners. Both file dialogs go
 * through Run, which loops until a usable name is chosen or the dialog is given up; they differ in
 * buffer size and in whether the current directory is put back afterwards.
 */
#include "platform/win32/win32_dialogs.h"

#include <commdlg.h>

#include <vector>

#include "platform/file_dialog_rules.h"
#include "platform/win32/win32_array_box.h"
#include "platform/win32/win32_foreground.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_input_box.h"

namespace tavrin::win32 {

namespace {

constexpr std::size_t kEditorBuffer = 4096;

std::string CurrentDirectory() {
    char buffer[MAX_PATH + 1];
    DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
    // For a buffer that is too small the call returns the size needed, so n at or above the size
    // is a failure too. Run takes the empty string as no known folder: it sets no initial one and
    // restores none.
    return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

// A file that does not exist has no attributes and gives false, so a new name passes in Save As.
bool IsReadOnlyFile(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
           !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Zero, a window already gone or one that OwnedByUs refuses gives null, and the box opens without
// an owner. A modal dialog disables its owner while it is up.
HWND OursOrNone(Hwnd owner) {
    HWND w = ToHwnd(owner);
    return owner && IsWindow(w) && OwnedByUs(w) ? w : nullptr;
}

} // namespace

bool Win32Dialogs::InputBox(Hwnd owner, const std::string& prompt, const std::string& defaultText,
                            const std::string& caption, std::string& answer) {
    ForegroundKeeper keeper;
    std::string typed;
    if (!RunInputBox(instance_, OursOrNone(owner), {prompt, defaultText, caption}, typed))
        return false;
    // Reached only when the box gave a text; otherwise the caller's answer stays as it was.
    answer = typed;
    return true;
}

bool Win32Dialogs::ArrayBox(Hwnd owner, const std::string& prompt, const std::string& caption,
                            const std::vector<std::string>& items, ArrayBoxAnswer& answer) {
    ForegroundKeeper keeper;
    return RunArrayBox(instance_, OursOrNone(owner), {prompt, caption, &items}, answer);
}

int Win32Dialogs::ShowFileDialog(unsigned options, std::string& name, std::string& path) {
    ForegroundKeeper keeper;
    return Run(options, name, path, FILEDLG_BUFFER, true);
}

// Unlike ShowFileDialog it lets the current directory follow the user's choice and holds no
// ForegroundKeeper.
int Win32Dialogs::ShowEditorFileDialog(unsigned options, std::string& name, std::string& path) {
    return Run(options, name, path, kEditorBuffer, false);
}

int Win32Dialogs::Run(unsigned options, std::string& name, std::string& path, std::size_t buffer,
                      bool keepDirectory) {
    FileDialogSetup setup;
    if (PrepareFileDialog(options, name, path, setup) != FILEDLG_CHOSEN) return FILEDLG_BAD_OPTIONS;
    // Without an initial folder Wine opens the one it remembers for the program, and moves the
    // current directory there even when the dialog is cancelled.
    std::string initial = CurrentDirectory();
    DWORD flags = OFN_EXPLORER;
    if (setup.hideReadOnly) flags |= OFN_HIDEREADONLY;
    if (setup.noReadOnlyReturn) flags |= OFN_NOREADONLYRETURN;
    if (setup.overwritePrompt) flags |= OFN_OVERWRITEPROMPT;
    if (setup.fileMustExist) flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (keepDirectory) flags |= OFN_NOCHANGEDIR;

    for (;;) {
        // Made anew and zeroed each round: a leading NUL tells the dialog to start with no file
        // name, so a refused name does not come back.
        std::vector<char> file(buffer, '\0');
        std::vector<char> title(buffer, '\0');
        OPENFILENAMEA ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = main_;
        ofn.hInstance = instance_;
        ofn.lpstrFilter = setup.filter.c_str();
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file.data();
        ofn.nMaxFile = static_cast<DWORD>(file.size());
        ofn.lpstrFileTitle = title.data();
        ofn.nMaxFileTitle = static_cast<DWORD>(title.size());
        ofn.lpstrInitialDir = initial.empty() ? nullptr : initial.c_str();
        ofn.lpstrTitle = setup.title.c_str();
        ofn.lpstrDefExt = setup.defaultExtension.empty() ? nullptr : setup.defaultExtension.c_str();
        ofn.Flags = flags;
        BOOL chosen = setup.save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
        // The dialog may move the current directory even when told not to, and even when
        // cancelled.
        if (keepDirectory && !initial.empty()) SetCurrentDirectoryA(initial.c_str());
        // The call also returns FALSE on errors, such as a path too long for the buffer; these are
        // reported as cancelled too.
        if (!chosen) return FILEDLG_CANCELLED;
        std::string chosenPath = file.data();
        // Wine returns read-only files from a Save As dialog, and a program running as an
        // administrator may then overwrite them.
        if (setup.save && IsReadOnlyFile(chosenPath)) {
            std::string text =
                chosenPath +
                "\nThis file is set to read-only.\nTry again with a different file name.";
            MessageBoxA(main_, text.c_str(), setup.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
            // Shows the dialog again; only a file that is not read-only or a cancel leaves the
            // loop.
            continue;
        }
        path = chosenPath;
        name = title.data();
        if (name.empty()) name = FileTitleOf(path);
        return FILEDLG_CHOSEN;
    }
}

} // namespace tavrin::win32
