// A DDE server for the end-to-end tests: `ddeserver SERVICE LOGFILE` offers SERVICE with the
// topics DATA (takes executes, pokes and requests) and REFUSE (connects, refuses every execute
// and poke); any other topic is refused. Items: Name, Long (300 x), Empty, and whatever is
// poked. Every call is a line of LOGFILE, bytes that are not printable as \xNN, so that a
// terminating NUL shows. The execute "[quit]" ends it.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <ddeml.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

DWORD g_instance = 0;
std::FILE* g_log = nullptr;
// Keys are upper-cased item names, so a poke to "name" replaces what a request for "NAME" returns.
// Both topics share the map, and values are kept without a terminating NUL.
std::map<std::string, std::string> g_items;

// Gives at most 255 characters, as the buffer also has to hold the NUL.
std::string Text(HSZ handle) {
    char buffer[256] = {};
    DdeQueryStringA(g_instance, handle, buffer, sizeof buffer, CP_WINANSI);
    return buffer;
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The backslash is escaped as well, so a backslash in the log can only begin an escape: the bytes
// 41 5C 00 come out as A\x5C\x00.
std::string Shown(const unsigned char* bytes, DWORD n) {
    std::string out;
    for (DWORD i = 0; i < n; ++i) {
        unsigned char c = bytes[i];
        if (c >= 32 && c < 127 && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

void Log(const std::string& line) {
    if (!g_log) return;
    std::fprintf(g_log, "%s\n", line.c_str());
    // Flushed line by line so that a test can read the log while the server is still running.
    std::fflush(g_log);
}

// When bytes comes back non-null the data is still accessed: the caller must call DdeUnaccessData
// once it has finished with bytes. The returned text is a copy and outlives that call.
std::string DataOf(HDDEDATA data, DWORD& n, const unsigned char*& bytes) {
    bytes = data ? DdeAccessData(data, &n) : nullptr;
    if (!bytes) n = 0;
    std::string shown = Shown(bytes, n);
    return shown;
}

// DDEML calls this on the thread that initialised it, while WinMain's loop dispatches messages, so
// the globals need no lock. The result means something different for each type: a yes or no for a
// connect, DDE_ flags for an execute or poke, a data handle for a request.
HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ topic, HSZ item, HDDEDATA data, ULONG_PTR,
                           ULONG_PTR) {
    switch (type) {
    case XTYP_CONNECT: {
        std::string t = Upper(Text(topic));
        Log("CONNECT topic=" + Text(topic));
        return reinterpret_cast<HDDEDATA>(static_cast<UINT_PTR>(t == "DATA" || t == "REFUSE"));
    }
    case XTYP_EXECUTE: {
        DWORD n = 0;
        const unsigned char* bytes = nullptr;
        std::string shown = DataOf(data, n, bytes);
        // Only the first six bytes are compared, so the command matches with or without a
        // terminating NUL (n of 7 or 6). The length test keeps the read inside the data.
        bool quit =
            bytes && n >= 6 && std::string(reinterpret_cast<const char*>(bytes), 6) == "[quit]";
        if (bytes) DdeUnaccessData(data);
        Log("EXECUTE topic=" + Text(topic) + " len=" + std::to_string(n) + " data=\"" + shown +
            "\"");
        // Checked before the topic, so REFUSE can end the server too. The quit is only posted, so
        // this call still returns its answer first.
        if (quit) PostQuitMessage(0);
        if (Upper(Text(topic)) == "REFUSE") return reinterpret_cast<HDDEDATA>(DDE_FNOTPROCESSED);
        return reinterpret_cast<HDDEDATA>(DDE_FACK);
    }
    case XTYP_POKE: {
        DWORD n = 0;
        const unsigned char* bytes = nullptr;
        std::string shown = DataOf(data, n, bytes);
        // The value stops at the first NUL, or at n when there is none: "abc" sent with its NUL is
        // logged as len=4 but stored as three characters.
        std::string value = bytes ? std::string(reinterpret_cast<const char*>(bytes),
                                                strnlen(reinterpret_cast<const char*>(bytes), n))
                                  : std::string();
        if (bytes) DdeUnaccessData(data);
        Log("POKE topic=" + Text(topic) + " item=" + Text(item) + " len=" + std::to_string(n) +
            " data=\"" + shown + "\"");
        if (Upper(Text(topic)) == "REFUSE") return reinterpret_cast<HDDEDATA>(DDE_FNOTPROCESSED);
        g_items[Upper(Text(item))] = value;
        return reinterpret_cast<HDDEDATA>(DDE_FACK);
    }
    case XTYP_REQUEST: {
        Log("REQUEST topic=" + Text(topic) + " item=" + Text(item));
        auto found = g_items.find(Upper(Text(item)));
        if (found == g_items.end()) return nullptr;
        const std::string& v = found->second;
        // The size counts the NUL, so Long is sent as 301 bytes and Empty as one. DDEML copies the
        // bytes, so a later poke cannot change data already handed out.
        return DdeCreateDataHandle(g_instance,
                                   reinterpret_cast<LPBYTE>(const_cast<char*>(v.c_str())),
                                   static_cast<DWORD>(v.size() + 1), 0, item, CF_TEXT, 0);
    }
    default:
        return nullptr;
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    char service[128] = {};
    char logFile[512] = {};
    // The service name ends at the first blank and the rest of the line is the log path, which may
    // therefore contain blanks. Each width is one less than its buffer, for the NUL.
    if (std::sscanf(commandLine, "%127s %511[^\n]", service, logFile) < 2) return 2;
    g_log = std::fopen(logFile, "a");
    g_items["NAME"] = "Tavrin test server";
    g_items["LONG"] = std::string(300, 'x');
    g_items["EMPTY"] = "";
    if (DdeInitializeA(&g_instance, Callback,
                       APPCLASS_STANDARD | CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS,
                       0) != DMLERR_NO_ERROR)
        return 1;
    HSZ name = DdeCreateStringHandleA(g_instance, service, CP_WINANSI);
    if (!DdeNameService(g_instance, name, nullptr, DNS_REGISTER)) return 1;
    // Written only once the name is registered, so a client that waits for this line can connect.
    Log(std::string("READY service=") + service);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The name is withdrawn while its string handle still exists, and both calls need the instance
    // that DdeUninitialize ends.
    DdeNameService(g_instance, name, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(g_instance, name);
    DdeUninitialize(g_instance);
    if (g_log) std::fclose(g_log);
    return 0;
}
