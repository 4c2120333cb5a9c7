#include "probe.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace probe {

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Narrow(const wchar_t* text) {
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(n - 1));
    return out;
}

std::wstring Widened(const std::string& text) {
    int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), n);
    out.resize(out.size() - 1);
    return out;
}

// WM_GETTEXT works across processes; the length is asked first so that long texts are whole.
// A window that does not answer within the time-out reads as empty rather than holding the
// probe. The Unicode calls are made: Wine's SendMessageTimeoutA waits without end for a text
// message.
std::string TextOf(HWND window) {
    DWORD_PTR n = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &n))
        return {};
    std::vector<wchar_t> buffer(static_cast<std::size_t>(n) + 2);
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(),
                             reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG, kAnswerMs,
                             &copied))
        return {};
    return Narrow(buffer.data());
}

std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        if (next == 'x' && i + 2 < text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::strtoul(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
            continue;
        }
        out += next == 'r' ? '\r' : next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

std::string ClassOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> all;
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    return all;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> all;
    EnumChildWindows(
        parent,
        [](HWND w, LPARAM p) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    return all;
}

HWND FindTitled(const std::string& title) {
    for (HWND w : TopLevelWindows())
        if (TextOf(w) == title) return w;
    return nullptr;
}

DWORD TimeoutArg(int argc, char** argv, int index) {
    return argc > index ? static_cast<DWORD>(std::strtoul(argv[index], nullptr, 10))
                        : kDefaultTimeout;
}

std::string Handle(HWND window) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX",
                  static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
    return text;
}

HWND EditOf(const char* title) {
    HWND w = FindTitled(title);
    if (!w) return nullptr;
    for (HWND c : Children(w))
        if (lstrcmpiA(ClassOf(c).c_str(), "Edit") == 0) return c;
    return nullptr;
}

std::string OwnerTitle(HWND window) {
    HWND owner = GetWindow(window, GW_OWNER);
    return owner ? TextOf(owner) : std::string();
}

// A message box: a visible dialog of the standard dialog class with a visible button, whose only
// text is a Static of id 0xFFFF, and with no field or list anywhere inside. So the file dialogs,
// the input box (a field) and the About box (several texts) are not taken for one.
bool IsMessageBox(HWND window) {
    if (!IsWindowVisible(window) || ClassOf(window) != "#32770") return false;
    bool button = false;
    int texts = 0;
    bool boxText = false;
    for (HWND c : Children(window)) {
        std::string name = ClassOf(c);
        if (name == "Button") {
            button = button || IsWindowVisible(c);
        } else if (name == "Static") {
            if ((GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) continue;
            ++texts;
            boxText = boxText || GetDlgCtrlID(c) == 0xFFFF;
        } else if (name == "Edit" || name == "ComboBox" || name == "ComboBoxEx32" ||
                   name == "ListBox" || name == "SysListView32") {
            return false;
        }
    }
    return button && texts == 1 && boxText;
}

HWND FindMessageBox(const char* owner) {
    for (HWND w : TopLevelWindows())
        if (IsMessageBox(w) && (!owner || OwnerTitle(w) == owner)) return w;
    return nullptr;
}

} // namespace probe
