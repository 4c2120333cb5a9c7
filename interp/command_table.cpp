/*
 * Each command word is tied to its kind and handler by its place in one table, where row i belongs
 * to code i + 1. Matching a line's first word goes through an index built once from the leading
 * rows, and the index found is turned into that code. CommandAt then leads from the code back to
 * the row. The order of the rows, the CommandCode list and COMMAND_WORDS must therefore change
 * together: a missing row still compiles and leaves an empty keyword with a null handler at the
 * end.
 */
#include "interp/command_table.h"

#include <array>

#include "commands/handlers.h"
#include "interp/control_flow.h"
#include "interp/keyword_index.h"

namespace tavrin {

namespace {

// This kind does not promise a handler: END and ALIGN carry it with a null one, so the pointer has
// to be tested before a call.
constexpr CommandKind H = CommandKind::Command;
// Rows of this kind have no handler, yet they must keep their place. Without FORMAT, code 26, the
// FLASH row would move from 27 to 26 and no longer agree with CMD_FLASH.
constexpr CommandKind R = CommandKind::Reserved;
// These rows do have handlers, so a null test alone cannot tell that they depend on something
// outside; the kind has to be looked at as well.
constexpr CommandKind S = CommandKind::SystemService;

} // namespace

// In code order; a later build fills in the handlers still null here.
const std::array<CommandEntry, COMMAND_WORDS> g_commands = {{
    {"EXECUTE", H, ExecuteCommand},
    {"SIZE", H, SizeMoveCommand},
    {"MOVE", H, SizeMoveCommand},
    {"MAXIMIZE", H, WindowStateCommand},
    {"WINDOW", H, WindowStateCommand},
    {"MINIMIZE", H, WindowStateCommand},
    {"CLOSE", H, WindowStateCommand},
    {"SETDIRECTORY", H, DirectoryCommand},
    {"IF", H, IfCommand},
    {"GOTO", H, GotoCommand},
    {"ALERT", H, MessageBoxCommand},
    {"ASK", H, MessageBoxCommand},
    {"QUERY", H, MessageBoxCommand},
    {"MESSAGE", H, MessageBoxCommand},
    {"SENDKEYS", H, SendKeysCommand},
    {"BEEP", H, BeepCommand},
    {"WAIT", H, WaitCommand},
    {"ACTIVATE", H, WindowStateCommand},
    {"STOP", H, MessageBoxCommand},
    {"CALL", H, CallCommand},
    {"END", H, nullptr},
    {"COPY", H, CopyCommand},
    {"DEL", H, DeleteCommand},
    {"REN", H, RenameCommand},
    {"MKDIR", H, DirectoryCommand},
    {"FORMAT", R, nullptr},
    {"FLASH", H, FlashCommand},
    {"PREVAPP", H, nullptr},
    {"NEXTAPP", H, nullptr},
    {"ALIGN", H, nullptr},
    {"SEND", H, SendKeysCommand},
    {"GETENTRY", H, ProfileEntryCommand},
    {"HIDE", H, WindowStateCommand},
    {"UNHIDE", H, WindowStateCommand},
    {"SETEXEC", S, SetExecCommand},
    {"GETEXEC", S, GetExecCommand},
    {"RUN", H, ExecuteCommand},
    {"KEYON", H, LockKeyCommand},
    {"KEYOFF", H, LockKeyCommand},
    {"TOGGLE", H, LockKeyCommand},
    {"CHDIR", H, DirectoryCommand},
    {"CD", H, DirectoryCommand},
    {"GETKEY", H, GetKeyCommand},
    {"PLAYSOUND", H, PlaySoundCommand},
    {"RD", H, DirectoryCommand},
    {"RMDIR", H, DirectoryCommand},
    {"REMOVE", H, DirectoryCommand},
    {"TYPE", S, TypeCommand},
    {"REBOOT", S, RebootCommand},
    {"SETENTRY", H, ProfileEntryCommand},
    {"INPUT", H, InputCommand},
    {"MATCH", H, MatchCommand},
    {"READFROM", H, TextFileCommand},
    {"WRITETO", H, TextFileCommand},
    {"GETCLIPBOARD", H, ClipboardCommand},
    {"SETCLIPBOARD", H, ClipboardCommand},
    {"SHUTDOWN", H, ShutdownCommand},
    {"BREAK", H, BreakCommand},
    {"FOR", H, ForCommand},
    {"NEXT", H, NextCommand},
    {"ENCRYPT", R, nullptr},
    {"DECRYPT", R, nullptr},
    {"ARRAYBOX", H, ArrayBoxCommand},
    {"COMPRESS", R, nullptr},
    {"EXPAND", R, nullptr},
    {"COMBINE", R, nullptr},
    {"PARSE", R, nullptr},
    {"TITLEFILL", H, TitleFillCommand},
    {"FILEFILL", H, FileFillCommand},
    {"COMMFILEBOX", H, FileDialogCommand},
    {"CENTER", H, AlignCommand},
    {"LEFT", H, AlignCommand},
    {"RIGHT", H, AlignCommand},
    {"TOP", H, AlignCommand},
    {"BOTTOM", H, AlignCommand},
    {"ONERR", H, OnErrCommand},
    {"HANDLE", H, HandleCommand},
    {"RETRY", H, RetryCommand},
    {"CONTINUE", H, ContinueCommand},
    {"ERROFF", H, ErrOffCommand},
    {"ALLOW", R, nullptr},
    {"DISALLOW", R, nullptr},
    {"MOVECURSOR", R, nullptr},
    {"SENDCOMMAND", R, nullptr},
    {"DIALOGBOX", R, nullptr},
    {"RESTORE", H, WindowStateCommand},
    {"CHOOSEMENU", H, ChooseMenuCommand},
    {"CREATEWINDOW", H, CreateWindowCommand},
    {"DISPLAYBITMAP", H, DisplayBitmapCommand},
    {"DESTROYWINDOW", H, DestroyWindowCommand},
    {"WRITETEXT", H, WriteTextCommand},
    {"GETHANDLE", H, GetHandleCommand},
    {"GETTEXT", H, GetTextCommand},
    {"PAINTWINDOW", H, PaintWindowCommand},
    {"GETCURSORIMAGE", R, nullptr},
    {"SETCURSORIMAGE", R, nullptr},
    {"GETCURSORPOS", R, nullptr},
    {"GETDESKTOP", H, GetDesktopCommand},
    {"DDEEXEC", H, DdeCommand},
    {"DDEPEEK", H, DdeCommand},
    {"DDEPOKE", H, DdeCommand},
    {"READ", H, ReadCommand},
    {"WRITE", R, nullptr},
    {"SETATTR", H, SetAttrCommand},
    {"NETCONNECT", H, NetConnectCommand},
    {"NETDISCONNECT", H, NetDisconnectCommand},
    {"GETCONNECTION", H, GetConnectionCommand},
    {"MOUSE", H, MouseCommand},
    {"MDIACTIVATE", H, FocusOnCommand},
    {"MDIMAXIMIZE", H, MdiCommand},
    {"MDIMINIMIZE", R, nullptr},
    {"MDIRESTORE", H, MdiCommand},
    {"MDITILE", H, MdiCommand},
    {"MDICASCADE", H, MdiCommand},
    {"MDIALIGN", H, MdiCommand},
    {"MD", H, DirectoryCommand},
    {"HOOKBREAK", R, nullptr},
    {"RENAME", H, RenameCommand},
    {"DELETE", H, DeleteCommand},
    {"GETCHAR", H, GetKeyCommand},
    {"FOCUSON", H, FocusOnCommand},
    {"PREVCHILD", H, nullptr},
    {"NEXTCHILD", H, nullptr},
}};

namespace {

// Copies the keywords in table order, so that a position in the index is also a position in
// g_commands. The views point at string literals and stay valid for the whole run.
std::array<std::string_view, SEARCHED_COMMAND_WORDS> SearchedWords() {
    std::array<std::string_view, SEARCHED_COMMAND_WORDS> words{};
    // Stopping at 121 leaves out PREVCHILD and NEXTCHILD, codes 122 and 123, which keep their rows
    // for CommandAt.
    for (int i = 0; i < SEARCHED_COMMAND_WORDS; ++i)
        words[static_cast<std::size_t>(i)] = g_commands[static_cast<std::size_t>(i)].keyword;
    return words;
}

} // namespace

std::int16_t MatchCommandWord(const char* text) {
    // Built on the first call and kept from then on; the language makes a second thread wait while
    // the first one builds it.
    static const KeywordIndex index(SearchedWords());
    int i = index.MatchWord(text);
    // Index 0, EXECUTE, becomes code 1. A miss needs its own case: adding 1 to -1 would give 0,
    // and CommandAt(0) would index far outside the table.
    return static_cast<std::int16_t>(i < 0 ? -1 : i + 1);
}

} // namespace tavrin
