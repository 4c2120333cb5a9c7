// Every command handler the dispatcher can call.
#pragma once
#include "interp/parsed_line.h"
#include "platform/types.h"

namespace tavrin {

// Message boxes: ALERT, ASK, QUERY, MESSAGE, STOP.
StatusCode MessageBoxCommand(ParsedLine& line);

// Directories: SETDIRECTORY, CHDIR, CD, MKDIR, MD, RMDIR, RD, REMOVE.
StatusCode DirectoryCommand(ParsedLine& line);
// DEL, DELETE.
StatusCode DeleteCommand(ParsedLine& line);
StatusCode SetAttrCommand(ParsedLine& line);

StatusCode CopyCommand(ParsedLine& line);
// REN, RENAME.
StatusCode RenameCommand(ParsedLine& line);

// READFROM, WRITETO.
StatusCode TextFileCommand(ParsedLine& line);
StatusCode TitleFillCommand(ParsedLine& line);
StatusCode FileFillCommand(ParsedLine& line);

StatusCode MatchCommand(ParsedLine& line);
// Forgets the walk of MATCH.
void ResetMatch();

// MAXIMIZE, WINDOW, MINIMIZE, CLOSE, ACTIVATE, HIDE, UNHIDE, RESTORE.
StatusCode WindowStateCommand(ParsedLine& line);
// EXECUTE, RUN.
StatusCode ExecuteCommand(ParsedLine& line);

// SIZE, MOVE.
StatusCode SizeMoveCommand(ParsedLine& line);
// CENTER, LEFT, RIGHT, TOP, BOTTOM.
StatusCode AlignCommand(ParsedLine& line);
// PREVAPP, NEXTAPP and ALIGN, which the dispatcher carries out itself.
StatusCode PreviousApplication();
StatusCode NextApplication();
StatusCode ArrangeIcons();
// MDIMAXIMIZE, MDIRESTORE, MDITILE, MDICASCADE, MDIALIGN.
StatusCode MdiCommand(ParsedLine& line);
// FOCUSON, MDIACTIVATE.
StatusCode FocusOnCommand(ParsedLine& line);
StatusCode ChooseMenuCommand(ParsedLine& line);

StatusCode WaitCommand(ParsedLine& line);
StatusCode FlashCommand(ParsedLine& line);
StatusCode BeepCommand(ParsedLine& line);
StatusCode PlaySoundCommand(ParsedLine& line);

// SENDKEYS, SEND.
StatusCode SendKeysCommand(ParsedLine& line);
// KEYON, KEYOFF, TOGGLE.
StatusCode LockKeyCommand(ParsedLine& line);
// GETKEY, GETCHAR.
StatusCode GetKeyCommand(ParsedLine& line);
StatusCode MouseCommand(ParsedLine& line);
StatusCode TypeCommand(ParsedLine& line);
StatusCode SetExecCommand(ParsedLine& line);
StatusCode GetExecCommand(ParsedLine& line);
StatusCode RebootCommand(ParsedLine& line);
StatusCode ShutdownCommand(ParsedLine& line);
StatusCode ReadCommand(ParsedLine& line);

// GETENTRY, SETENTRY.
StatusCode ProfileEntryCommand(ParsedLine& line);

// COMMFILEBOX.
StatusCode FileDialogCommand(ParsedLine& line);

// Network connections; NETCONNECT's password is wiped wherever the line put it.
StatusCode NetConnectCommand(ParsedLine& line);
StatusCode NetDisconnectCommand(ParsedLine& line);
StatusCode GetConnectionCommand(ParsedLine& line);

// GETCLIPBOARD, SETCLIPBOARD.
StatusCode ClipboardCommand(ParsedLine& line);
// DDEEXEC, DDEPOKE, DDEPEEK.
StatusCode DdeCommand(ParsedLine& line);
StatusCode InputCommand(ParsedLine& line);
StatusCode ArrayBoxCommand(ParsedLine& line);

// User windows and drawing into windows.
StatusCode CreateWindowCommand(ParsedLine& line);
StatusCode DestroyWindowCommand(ParsedLine& line);
StatusCode GetHandleCommand(ParsedLine& line);
StatusCode GetTextCommand(ParsedLine& line);
StatusCode GetDesktopCommand(ParsedLine& line);
StatusCode DisplayBitmapCommand(ParsedLine& line);
StatusCode WriteTextCommand(ParsedLine& line);
StatusCode PaintWindowCommand(ParsedLine& line);

} // namespace tavrin
