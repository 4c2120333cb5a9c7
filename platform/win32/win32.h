// <windows.h> for our Win32 code. Its A/W macros would rename the core's methods of the same
// names (MessageBox, DeleteFile, ...), so they are undone here and the ANSI calls are named. Its
// constant macros (MB_OK, HFILE_ERROR, ...) would break the seam's own definitions of them, so
// the seam comes first; the values are the same.
#pragma once
#include "platform/platform.h"
#include "platform/types.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef AnsiLower
#undef AnsiUpper
#undef AnsiToOem
#undef ExitWindows
#undef GetKeyNameText
#undef MapVirtualKey
#undef VkKeyScan
#undef CreateDirectory
#undef DeleteFile
#undef GetClassName
#undef GetCurrentDirectory
#undef GetFileAttributes
#undef GetFullPathName
#undef GetPrivateProfileString
#undef GetProfileString
#undef GetSystemDirectory
#undef GetTempFileName
#undef GetWindowText
#undef GetWindowsDirectory
#undef MessageBox
#undef PeekMessage
#undef PostMessage
#undef RemoveDirectory
#undef SendMessage
#undef SetCurrentDirectory
#undef SetFileAttributes
#undef SetWindowText
#undef TextOut
#undef WritePrivateProfileString
#undef WriteProfileString
