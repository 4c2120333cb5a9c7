// TAVNP.DLL, a network provider for the end-to-end tests, installed into the test prefix's
// registry for one test. Shares: \\SERVER\SHARE takes any password, \\SERVER\LOCKED only
// "opensesame"; any other is no share. It logs each call to the file that TAVNP_LOG names,
// with the password's length only, never its text.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <winnetwk.h>

#include <cstdio>
#include <cwchar>
#include <map>
#include <string>

namespace {

// NPGetCaps's questions and answers (npapi.h declares the entries without C linkage).
constexpr DWORD WNNC_SPEC_VERSION = 0x01;
constexpr DWORD WNNC_SPEC_VERSION51 = 0x00050001;
constexpr DWORD WNNC_NET_TYPE = 0x02;
constexpr DWORD WNNC_CONNECTION = 0x06;
constexpr DWORD WNNC_CON_ADDCONNECTION = 0x01;
constexpr DWORD WNNC_CON_CANCELCONNECTION = 0x02;
constexpr DWORD WNNC_CON_GETCONNECTIONS = 0x04;
constexpr DWORD WNNC_START = 0x0C;

// Maps the upper-cased local name to the remote name as the caller spelled it. A connection
// without a local name has the empty key, so there can be one of those at a time. The map belongs
// to the process that loaded the DLL; other processes do not see its connections.
std::map<std::wstring, std::wstring> g_connections;

std::wstring Upper(const wchar_t* s) {
    std::wstring out = s ? s : L"";
    for (wchar_t& c : out)
        c = static_cast<wchar_t>(towupper(c));
    return out;
}

// Every format must take two wide strings, a narrow string and an unsigned long, in that order.
void Log(const char* format, const std::wstring& a, const std::wstring& b, const char* extra,
         DWORD code) {
    char path[512];
    DWORD n = GetEnvironmentVariableA("TAVNP_LOG", path, sizeof path);
    // Zero means the variable is unset or empty, and a value as large as the buffer means the path
    // did not fit; either way nothing is logged.
    if (n == 0 || n >= sizeof path) return;
    if (std::FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, format, a.c_str(), b.c_str(), extra, static_cast<unsigned long>(code));
        std::fclose(f);
    }
}

} // namespace

extern "C" {

__declspec(dllexport) DWORD WINAPI NPGetCaps(DWORD index) {
    switch (index) {
    case WNNC_SPEC_VERSION:
        return WNNC_SPEC_VERSION51;
    case WNNC_NET_TYPE:
        return 0x00FE0000;
    case WNNC_CONNECTION:
        return WNNC_CON_ADDCONNECTION | WNNC_CON_CANCELCONNECTION | WNNC_CON_GETCONNECTIONS;
    case WNNC_START:
        return 1;
    default:
        return 0;
    }
}

// The first check that fails decides the code: local name, then name already in use, then share
// and password. With Z: connected, a second Z: to the locked share gives WN_ALREADY_CONNECTED even
// if the password is wrong.
__declspec(dllexport) DWORD WINAPI
    NPAddConnection(LPNETRESOURCEW resource, LPWSTR password, LPWSTR) {
    std::wstring remote = Upper(resource ? resource->lpRemoteName : nullptr);
    std::wstring local = Upper(resource ? resource->lpLocalName : nullptr);
    // Keeps a null password apart from an empty one, which is logged as "given len=0".
    char given[48];
    if (password)
        std::snprintf(given, sizeof given, "given len=%u",
                      static_cast<unsigned>(std::wcslen(password)));
    else
        std::snprintf(given, sizeof given, "NULL");
    DWORD code = WN_SUCCESS;
    // Accepts no local name, two characters ending in a colon such as Z:, or a name starting with
    // LPT; rfind from position 0 tests the start only.
    if (!local.empty() && !(local.size() == 2 && local[1] == L':') && local.rfind(L"LPT", 0) != 0)
        code = WN_BAD_LOCALNAME;
    else if (g_connections.count(local))
        code = WN_ALREADY_CONNECTED;
    else if (remote == L"\\\\SERVER\\LOCKED")
        code = password && std::wcscmp(password, L"opensesame") == 0 ? WN_SUCCESS : WN_BAD_PASSWORD;
    else if (remote != L"\\\\SERVER\\SHARE")
        code = WN_BAD_NETNAME;
    // The resource cannot be null here, because a null one gives an empty remote name, which never
    // reaches WN_SUCCESS.
    if (code == WN_SUCCESS) g_connections[local] = resource->lpRemoteName;
    Log("ADD remote=%ls local=%ls password=%s -> %lu\n", remote, local, given, code);
    return code;
}

// Finds the connection by its local name only. The force flag is logged but changes nothing.
__declspec(dllexport) DWORD WINAPI NPCancelConnection(LPWSTR name, BOOL force) {
    std::wstring local = Upper(name);
    DWORD code = g_connections.erase(local) ? WN_SUCCESS : WN_NOT_CONNECTED;
    Log("CANCEL name=%ls%ls force=%s -> %lu\n", local, L"", force ? "1" : "0", code);
    return code;
}

// Lengths count characters with the NUL: \\SERVER\SHARE needs 15. When the buffer is too small,
// the needed length is stored and remoteName is left untouched, so the caller can ask again with a
// larger one.
__declspec(dllexport) DWORD WINAPI
    NPGetConnection(LPWSTR localName, LPWSTR remoteName, LPDWORD length) {
    auto found = g_connections.find(Upper(localName));
    if (found == g_connections.end()) return WN_NOT_CONNECTED;
    DWORD need = static_cast<DWORD>(found->second.size() + 1);
    if (!length || *length < need) {
        if (length) *length = need;
        return WN_MORE_DATA;
    }
    std::wcscpy(remoteName, found->second.c_str());
    return WN_SUCCESS;
}

} // extern "C"
