#include "platform/win32/win32_multimedia.h"

#include <string>

namespace tavrin::win32 {

namespace {

// MMSYSTEM.DLL's sndPlaySound lives on in winmm.dll as sndPlaySoundA.
constexpr const char* kLibrary = "winmm.dll";
constexpr const char* kSndPlaySound = "sndPlaySoundA";

bool HasFile(const std::string& folder, std::string& path) {
    if (folder.empty()) return false;
    path = folder;
    if (path.back() != '\\') path += '\\';
    path += kLibrary;
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string Folder(UINT(WINAPI* get)(LPSTR, UINT)) {
    char buffer[MAX_PATH + 1] = {};
    UINT n = get(buffer, sizeof buffer);
    return n && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

} // namespace

Multimedia& MultimediaLibrary() {
    static Multimedia library;
    return library;
}

// Win16 made each folder current and loaded the library by name; loading it by the full path
// where it was found needs no change of folder and cannot pick up another copy.
void LoadMultimedia() {
    Multimedia& library = MultimediaLibrary();
    if (library.module) return;
    std::string path;
    if (!HasFile(Folder(GetWindowsDirectoryA), path) && !HasFile(Folder(GetSystemDirectoryA), path))
        return;
    library.module = LoadLibraryA(path.c_str());
    if (!library.module) return;
    library.sndPlaySound = reinterpret_cast<Multimedia::SndPlaySoundFunction>(
        reinterpret_cast<void*>(GetProcAddress(library.module, kSndPlaySound)));
}

void FreeMultimedia() {
    Multimedia& library = MultimediaLibrary();
    if (library.module) FreeLibrary(library.module);
    library = {};
}

} // namespace tavrin::win32
