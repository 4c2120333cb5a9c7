// Script files: the unsaved-changes question, writing the editor's text to the current file,
// and the File menu's New, Open, Save and Save As. Nothing here drops the user's text: a save
// that fails cancels what asked for it, and the old file stays whole until the new text has
// been written completely.
#include <cstring>

#include "interp/ansi.h"
#include "platform/dialog_api.h"
#include "shell/shell.h"

namespace tavrin::shell {

namespace {

constexpr DWORD kLargestScript = 32767;

enum class Written { Ok, NotCreated, Short };

// The editor's text up to its NUL, as the file keeps it.
std::string EditorText() {
    LRESULT length = SendMessageA(EditorWindow, WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    LRESULT n = SendMessageA(EditorWindow, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                             reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string FolderOf(const std::string& path) {
    std::size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos)
        return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
    return path.substr(0, cut == 0 || (cut == 2 && path[1] == ':') ? cut + 1 : cut);
}

// Writes a temporary file beside the target and puts it in the target's place only when the
// whole text is in it, so that a full disk or a failed write leaves the old file as it was.
Written WriteWhole(const std::string& path, const std::string& text) {
    if (path.empty()) return Written::NotCreated;
    DWORD target = GetFileAttributesA(path.c_str());
    if (target != INVALID_FILE_ATTRIBUTES &&
        (target & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return Written::NotCreated;
    char temporary[MAX_PATH + 1];
    if (!GetTempFileNameA(FolderOf(path).c_str(), "TVR", 0, temporary)) return Written::NotCreated;
    HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileA(temporary);
        return Written::NotCreated;
    }
    DWORD written = 0;
    BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ok = FlushFileBuffers(file) && ok;
    CloseHandle(file);
    if (!ok || written != text.size()) {
        DeleteFileA(temporary);
        return Written::Short;
    }
    if (!MoveFileExA(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary);
        return Written::NotCreated;
    }
    // The replacement keeps what the old file was marked as.
    if (target != INVALID_FILE_ATTRIBUTES &&
        (target & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE)))
        SetFileAttributesA(path.c_str(), target);
    return Written::Ok;
}

int RunFileDialog(unsigned options, std::string& name, std::string& path) {
    return System().dialogs.ShowEditorFileDialog(options, name, path);
}

bool IsUntitledIgnoringCase(const std::string& title) {
    std::string upper = title;
    AnsiUpper(upper);
    return upper == "(UNTITLED)";
}

class WaitCursor {
  public:
    WaitCursor() : old_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(old_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    HCURSOR old_;
};

} // namespace

bool QuerySaveChanges() {
    if (!ScriptModified()) return true;
    int answer = ShellMessage("Save current changes to " + ScriptTitle() + "?", "Tavrin",
                              MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO) return true;
    if (answer != IDYES) return false;
    if (IsUntitledIgnoringCase(ScriptTitle()) &&
        RunFileDialog(FILEDLG_SAVE, ScriptTitle(), ScriptPath()) != FILEDLG_CHOSEN)
        return false;
    // The failure has been reported; going on would throw the edits away.
    return WriteScriptFile();
}

bool WriteScriptFile() {
    Written result;
    {
        WaitCursor cursor;
        result = WriteWhole(ScriptPath(), EditorText());
    }
    if (result == Written::NotCreated) {
        ShellMessage("Unable to write to file.", "Tavrin", MB_OK);
        return false;
    }
    if (result == Written::Short) {
        ShellMessage("Error writing to " + ScriptTitle() + ".", nullptr, MB_ICONSTOP);
        return false;
    }
    System().editor.SetModified(false);
    SetWindowTextA(MainWindow, ("Tavrin - " + ScriptTitle()).c_str());
    return true;
}

void NewScript() {
    if (!QuerySaveChanges()) return;
    ScriptTitle() = kUntitled;
    LoadEditorText(MainWindow, nullptr, "Tavrin - (untitled)");
}

void OpenScript() {
    if (!QuerySaveChanges()) return;
    std::string name;
    std::string path;
    if (RunFileDialog(0, name, path) != FILEDLG_CHOSEN) return;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ShellMessage("Unable to open file.", "Tavrin", MB_ICONEXCLAMATION);
        return;
    }
    DWORD high = 0;
    DWORD length = GetFileSize(file, &high);
    if (high != 0 || length == INVALID_FILE_SIZE || length > kLargestScript) {
        CloseHandle(file);
        ShellMessage("File too large to open.", "Tavrin", MB_ICONEXCLAMATION);
        return;
    }
    HLOCAL block = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, length + 1);
    if (!block) {
        CloseHandle(file);
        ShellMessage("Not enough memory to load file.", "Tavrin", MB_ICONINFORMATION);
        return;
    }
    DWORD read = 0;
    {
        WaitCursor cursor;
        // One more byte than the file holds, so that a file grown meanwhile is seen.
        if (!ReadFile(file, LocalLock(block), length + 1, &read, nullptr)) read = length + 1;
        LocalUnlock(block);
        CloseHandle(file);
    }
    AnsiUpper(name);
    if (read != length) {
        LocalFree(block);
        // The file that could not be read is named, not the script still in the editor.
        ShellMessage("Error reading " + name + ".", "Tavrin", MB_ICONEXCLAMATION);
        return;
    }
    LoadEditorText(MainWindow, block, "Tavrin - " + name);
    ScriptTitle() = name;
    ScriptPath() = path;
}

void SaveScript() {
    if (ScriptTitle() == kUntitled)
        SaveScriptAs();
    else if (ScriptModified())
        WriteScriptFile();
}

void SaveScriptAs() {
    if (RunFileDialog(FILEDLG_SAVE, ScriptTitle(), ScriptPath()) != FILEDLG_CHOSEN) return;
    WriteScriptFile();
}

} // namespace tavrin::shell
