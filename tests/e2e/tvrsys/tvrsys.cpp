// TVRSYS.DLL for the end-to-end tests: a system-service provider that does nothing but keep
// the settings it is given and append each call to TVRSYS.LOG beside the DLL, one line a call:
//
//   1 2A 23          type: the scan codes, in hexadecimal
//   2 FLAGS A B      set the settings (decimal)
//   3                get the settings
//   4 | 5            reboot | shut down (the provider returns: the system stays up)
//   6                read: the result is TVRSYS_READ (decimal), 0 when it is not set
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

HMODULE g_module = nullptr;
unsigned short g_settings[3] = {};

void Append(const char* line) {
    char path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(g_module, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return;
    char* slash = std::strrchr(path, '\\');
    if (!slash || static_cast<std::size_t>(slash - path) + sizeof "TVRSYS.LOG" >= MAX_PATH) return;
    std::strcpy(slash + 1, "TVRSYS.LOG");
    if (std::FILE* log = std::fopen(path, "ab")) {
        std::fprintf(log, "%s\r\n", line);
        std::fclose(log);
    }
}

short ReadResult() {
    char text[32] = {};
    DWORD n = GetEnvironmentVariableA("TVRSYS_READ", text, sizeof text);
    return n > 0 && n < sizeof text ? static_cast<short>(std::strtol(text, nullptr, 10)) : 0;
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_module = instance;
    return TRUE;
}

extern "C" __declspec(dllexport) int __stdcall SystemServiceEntry(int function,
                                                                  unsigned short values[3],
                                                                  const unsigned char* bytes,
                                                                  int length) {
    char line[256];
    int used = std::snprintf(line, sizeof line, "%d", function);
    switch (function) {
    case 1:
        for (int i = 0; i < length && used < static_cast<int>(sizeof line) - 4; ++i)
            used += std::snprintf(line + used, sizeof line - used, " %02X", bytes[i]);
        break;
    case 2:
        for (int i = 0; i < 3; ++i)
            g_settings[i] = values[i];
        std::snprintf(line + used, sizeof line - used, " %u %u %u", values[0], values[1],
                      values[2]);
        break;
    case 3:
        for (int i = 0; i < 3; ++i)
            values[i] = g_settings[i];
        break;
    case 6:
        values[0] = static_cast<unsigned short>(ReadResult());
        break;
    default:
        break;
    }
    Append(line);
    return 0;
}
