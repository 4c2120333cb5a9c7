// The multimedia library that PLAYSOUND uses: MMSYSTEM.DLL on Win16, winmm.dll on Win32.
#pragma once
#include "platform/win32/win32.h"

namespace tavrin::win32 {

struct Multimedia {
    using SndPlaySoundFunction = BOOL(WINAPI*)(LPCSTR sound, UINT flags);

    HMODULE module = nullptr;                    // null: the library is absent
    SndPlaySoundFunction sndPlaySound = nullptr; // sndPlaySoundA
};

Multimedia& MultimediaLibrary();

// Looks for the library in the Windows folder, then in the system folder, and loads it from
// where it was found.
void LoadMultimedia();
void FreeMultimedia();

} // namespace tavrin::win32
