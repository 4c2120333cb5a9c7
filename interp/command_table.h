// The command words, their codes and their handlers.
#pragma once
#include <array>
#include <string_view>

#include "interp/parsed_line.h"

namespace tavrin {

using Handler = StatusCode (*)(ParsedLine&);

inline constexpr int COMMAND_WORDS = 123;
// ParseLine searches only this many: the last two words can never be matched.
inline constexpr int SEARCHED_COMMAND_WORDS = 121;

enum CommandCode : std::int16_t {
    CMD_EXECUTE = 1,
    CMD_SIZE,
    CMD_MOVE,
    CMD_MAXIMIZE,
    CMD_WINDOW,
    CMD_MINIMIZE,
    CMD_CLOSE,
    CMD_SETDIRECTORY,
    CMD_IF,
    CMD_GOTO,
    CMD_ALERT,
    CMD_ASK,
    CMD_QUERY,
    CMD_MESSAGE,
    CMD_SENDKEYS,
    CMD_BEEP,
    CMD_WAIT,
    CMD_ACTIVATE,
    CMD_STOP,
    CMD_CALL,
    CMD_END,
    CMD_COPY,
    CMD_DEL,
    CMD_REN,
    CMD_MKDIR,
    CMD_FORMAT,
    CMD_FLASH,
    CMD_PREVAPP,
    CMD_NEXTAPP,
    CMD_ALIGN,
    CMD_SEND,
    CMD_GETENTRY,
    CMD_HIDE,
    CMD_UNHIDE,
    CMD_SETEXEC,
    CMD_GETEXEC,
    CMD_RUN,
    CMD_KEYON,
    CMD_KEYOFF,
    CMD_TOGGLE,
    CMD_CHDIR,
    CMD_CD,
    CMD_GETKEY,
    CMD_PLAYSOUND,
    CMD_RD,
    CMD_RMDIR,
    CMD_REMOVE,
    CMD_TYPE,
    CMD_REBOOT,
    CMD_SETENTRY,
    CMD_INPUT,
    CMD_MATCH,
    CMD_READFROM,
    CMD_WRITETO,
    CMD_GETCLIPBOARD,
    CMD_SETCLIPBOARD,
    CMD_SHUTDOWN,
    CMD_BREAK,
    CMD_FOR,
    CMD_NEXT,
    CMD_ENCRYPT,
    CMD_DECRYPT,
    CMD_ARRAYBOX,
    CMD_COMPRESS,
    CMD_EXPAND,
    CMD_COMBINE,
    CMD_PARSE,
    CMD_TITLEFILL,
    CMD_FILEFILL,
    CMD_COMMFILEBOX,
    CMD_CENTER,
    CMD_LEFT,
    CMD_RIGHT,
    CMD_TOP,
    CMD_BOTTOM,
    CMD_ONERR,
    CMD_HANDLE,
    CMD_RETRY,
    CMD_CONTINUE,
    CMD_ERROFF,
    CMD_ALLOW,
    CMD_DISALLOW,
    CMD_MOVECURSOR,
    CMD_SENDCOMMAND,
    CMD_DIALOGBOX,
    CMD_RESTORE,
    CMD_CHOOSEMENU,
    CMD_CREATEWINDOW,
    CMD_DISPLAYBITMAP,
    CMD_DESTROYWINDOW,
    CMD_WRITETEXT,
    CMD_GETHANDLE,
    CMD_GETTEXT,
    CMD_PAINTWINDOW,
    CMD_GETCURSORIMAGE,
    CMD_SETCURSORIMAGE,
    CMD_GETCURSORPOS,
    CMD_GETDESKTOP,
    CMD_DDEEXEC,
    CMD_DDEPEEK,
    CMD_DDEPOKE,
    CMD_READ,
    CMD_WRITE,
    CMD_SETATTR,
    CMD_NETCONNECT,
    CMD_NETDISCONNECT,
    CMD_GETCONNECTION,
    CMD_MOUSE,
    CMD_MDIACTIVATE,
    CMD_MDIMAXIMIZE,
    CMD_MDIMINIMIZE,
    CMD_MDIRESTORE,
    CMD_MDITILE,
    CMD_MDICASCADE,
    CMD_MDIALIGN,
    CMD_MD,
    CMD_HOOKBREAK,
    CMD_RENAME,
    CMD_DELETE,
    CMD_GETCHAR,
    CMD_FOCUSON,
    CMD_PREVCHILD,
    CMD_NEXTCHILD,
};

enum class CommandKind {
    Command,       // a handler carries it out (or 103 while it has none)
    Reserved,      // always 103
    SystemService, // 103 unless the outside system service is present
};

struct CommandEntry {
    std::string_view keyword;
    CommandKind kind;
    Handler handler; // null: not available in this build, 103
};

extern const std::array<CommandEntry, COMMAND_WORDS> g_commands;
inline const CommandEntry& CommandAt(int code) { // code 1..123
    return g_commands[static_cast<std::size_t>(code - 1)];
}
// The code of the command word that text begins with, or -1.
std::int16_t MatchCommandWord(const char* text);

} // namespace tavrin
