// READFROM, WRITETO, TITLEFILL and FILEFILL: lists between the string array and text files,
// window titles and file names.
#include <string>
#include <utility>
#include <vector>

#include "commands/file_parameters.h"
#include "commands/handlers.h"
#include "interp/command_table.h"
#include "interp/run_state.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

constexpr std::int16_t kElement = VAR_STRING | VAR_ELEMENT;
constexpr char kCtrlZ = 26;

// A file read as a text stream: CR LF and a lone LF end a line, a lone CR is a character, and
// Ctrl+Z ends the file.
class TextReader {
  public:
    explicit TextReader(FileHandle file) : file_(file) {}

    // Reads one line into text. False at the end of the file (text then holds the last,
    // unterminated line) or when reading failed.
    bool ReadLine(std::string& text) {
        text.clear();
        for (;;) {
            int c = Get();
            if (c < 0) return false;
            if (c == '\n') return true;
            if (c == '\r' && Peek() == '\n') {
                Get();
                return true;
            }
            text += static_cast<char>(c);
            if (text.size() == static_cast<std::size_t>(STORED_TEXT_MAX)) {
                // A line end right after the last place ends this line; anything else begins
                // the next one, so nothing is lost.
                int next = Peek();
                if (next == '\n') {
                    Get();
                } else if (next == '\r' && PeekSecond() == '\n') {
                    Get();
                    Get();
                } else if (next < 0) {
                    return false;
                }
                return true;
            }
        }
    }
    bool Failed() const { return failed_; }

  private:
    static constexpr int kEnd = -1;

    bool Fill() {
        if (ended_) return false;
        // Keep what is still unread: Peek may look two characters ahead.
        buffer_.erase(0, pos_);
        pos_ = 0;
        char chunk[4096];
        long got = Os().files->Read(file_, chunk, sizeof chunk);
        if (got <= 0) {
            failed_ = got < 0;
            ended_ = true;
            return false;
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
    int At(std::size_t ahead) {
        while (pos_ + ahead >= buffer_.size())
            if (!Fill()) return kEnd;
        char c = buffer_[pos_ + ahead];
        return c == kCtrlZ ? kEnd : static_cast<unsigned char>(c);
    }
    int Get() {
        int c = At(0);
        if (c == kEnd) return kEnd;
        ++pos_;
        return c;
    }
    int Peek() { return At(0); }
    int PeekSecond() { return At(0) == kEnd ? kEnd : At(1); }

    FileHandle file_;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

// Range parameters: first and optional last element index (999 when absent).
StatusCode ReadRange(const ParsedLine& line, int first, std::int16_t& from, std::int16_t& to) {
    if (!ReadIndexParameter(line, first, from)) return ERR_INVALID_PARAMETER;
    to = 999;
    if (line.count > first + 1 && !ReadIndexParameter(line, first + 1, to))
        return ERR_INVALID_PARAMETER;
    return STATUS_OK;
}

// A failed write or read is reported: the file or the list would otherwise be short without
// a word.
StatusCode WriteLines(const std::string& name, std::int16_t from, std::int16_t to) {
    FileApi& files = *Os().files;
    int dosError = 0;
    FileHandle file = files.OpenFile(name, OpenMode::Create, dosError);
    if (file == HFILE_ERROR) return ERR_DOS;
    g_lineCounter = 0;
    bool failed = false;
    char text[MAX_LINE + 1];
    for (int i = from; i <= to && !failed; ++i) {
        int n = ReadString(kElement, static_cast<std::int16_t>(i), text);
        std::string lineText(text, static_cast<std::size_t>(n));
        lineText += "\r\n";
        long size = static_cast<long>(lineText.size());
        failed = files.Write(file, lineText.data(), size) != size;
        if (!failed) ++g_lineCounter;
    }
    files.Close(file);
    return failed ? ERR_DOS : STATUS_OK;
}

StatusCode ReadLines(const std::string& name, std::int16_t from, std::int16_t to) {
    FileApi& files = *Os().files;
    int dosError = 0;
    FileHandle file = files.OpenFile(name, OpenMode::Read, dosError);
    if (file == HFILE_ERROR) return ERR_DOS;
    g_lineCounter = 0;
    TextReader reader(file);
    std::string text;
    for (int i = from; i <= to; ++i) {
        bool more = reader.ReadLine(text);
        if (reader.Failed()) break;
        StoreStringVariable(kElement, static_cast<std::int16_t>(i), text);
        ++g_lineCounter;
        if (!more) break;
    }
    files.Close(file);
    return reader.Failed() ? ERR_DOS : STATUS_OK;
}

// The window that an owned window stands for: its owner's owner, and so on.
Hwnd TopOwner(WindowApi& w, Hwnd window) {
    // Owners cannot form a ring on Windows; the bound keeps a broken host from hanging us.
    for (int depth = 0; depth < 64; ++depth) {
        Hwnd owner = w.GetWindow(window, GW_OWNER);
        if (!owner) break;
        window = owner;
    }
    return window;
}

bool Follows(WindowApi& w, Hwnd window, Hwnd later) {
    for (Hwnd h = w.GetWindow(window, GW_HWNDNEXT); h; h = w.GetWindow(h, GW_HWNDNEXT))
        if (h == later) return true;
    return false;
}

} // namespace

StatusCode TextFileCommand(ParsedLine& line) {
    if (line.count < 2) return ERR_MISSING_PARAMETER;
    if (!IsTextParameter(line, 0)) return ERR_INVALID_PARAMETER;
    std::int16_t from = 0;
    std::int16_t to = 0;
    if (StatusCode s = ReadRange(line, 1, from, to); s != STATUS_OK) return s;
    std::string name;
    if (StatusCode s = ReadTextParameter(line, 0, NAME_TEXT, name); s != STATUS_OK) return s;
    if (to < from) return STATUS_OK;
    return line.code == CMD_WRITETO ? WriteLines(name, from, to) : ReadLines(name, from, to);
}

StatusCode TitleFillCommand(ParsedLine& line) {
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    std::int16_t from = 0;
    std::int16_t to = 0;
    if (StatusCode s = ReadRange(line, 0, from, to); s != STATUS_OK) return s;
    if (line.count > 1 && to < from) std::swap(from, to);

    g_lineCounter = 0;
    WindowApi& w = *Os().windows;
    Hwnd main = Os().editor->MainWindow();
    // Each window is listed once, for itself or for the windows it owns. The walk only ever
    // moves down the Z order, so it ends: an owner below goes on from its place (passing over
    // the windows between), an owner above has been passed already.
    std::vector<Hwnd> seen;
    int next = from;
    for (Hwnd h = w.GetWindow(main, GW_HWNDFIRST); h && next <= to;) {
        Hwnd top = TopOwner(w, h);
        Hwnd walkFrom = top != h && Follows(w, h, top) ? top : h;
        bool known = false;
        for (Hwnd s : seen)
            known = known || s == top;
        if (!known) {
            seen.push_back(top);
            if (top != main) {
                std::string title = w.GetWindowText(top, 255);
                if (!title.empty()) {
                    StoreStringVariable(kElement, static_cast<std::int16_t>(next++), title);
                    ++g_lineCounter;
                }
            }
        }
        h = w.GetWindow(walkFrom, GW_HWNDNEXT);
    }
    return STATUS_OK;
}

StatusCode FileFillCommand(ParsedLine& line) {
    if (line.count < 2) return ERR_MISSING_PARAMETER;
    if (!IsTextParameter(line, 0)) return ERR_INVALID_PARAMETER;
    std::int16_t from = 0;
    std::int16_t to = 0;
    if (StatusCode s = ReadRange(line, 1, from, to); s != STATUS_OK) return s;
    std::string pattern;
    StatusCode s = ReadTextParameter(line, 0, NAME_TEXT, pattern);
    if (s == ERR_EMPTY_STRING)
        pattern = "*.*";
    else if (s != STATUS_OK)
        return s;

    g_lineCounter = 0;
    if (to < from) return STATUS_OK;
    FileApi& files = *Os().files;
    FindRecord found;
    int next = from;
    for (bool more = files.FindFirst(pattern, 0, found); more; more = files.FindNext(found)) {
        StoreStringVariable(kElement, static_cast<std::int16_t>(next++), found.name);
        ++g_lineCounter;
        if (next > to) {
            files.FindClose(found);
            break;
        }
    }
    return STATUS_OK;
}

} // namespace tavrin
