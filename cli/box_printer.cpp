/*
 * Turns simulated boxes, dialogs and their answers into single lines of UTF-8, either as a JSON
 * object or as text for people. Each Format function takes the request and its reply and picks the
 * form by its json flag. The text form of the file, input and list dialogs is the matching Heading
 * function's line with " -> " and the answer added, so a prompt and the final line read alike.
 * Captions, prompts and other script text arrive as ANSI and pass through JsonString or Readable,
 * which convert them and keep line breaks out of the output. Nothing here holds state or prints.
 */
#include "cli/box_printer.h"

#include <cstdio>

#include "interp/ansi.h"

namespace tavrin::cli {

namespace {

const char* IconName(unsigned style) {
    // The icon is a value within the masked bits of the style, not a flag of its own, so it is
    // compared whole after masking.
    switch (style & MB_ICONMASK) {
    case MB_ICONSTOP:
        return "stop";
    case MB_ICONQUESTION:
        return "question";
    case MB_ICONEXCLAMATION:
        return "exclamation";
    case MB_ICONINFORMATION:
        return "information";
    default:
        return nullptr;
    }
}

} // namespace

std::string Readable(const std::string& ansiText) {
    std::string out;
    // Looking at single bytes after the conversion is sound, because every byte of a multibyte
    // UTF-8 character is 0x80 or above and cannot be taken for CR or LF.
    for (char c : AnsiToUtf8(ansiText)) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out.push_back(c);
    }
    return out;
}

// Returns the quotes as well, so callers append the result as a finished value.
std::string JsonString(const std::string& ansiText) {
    std::string out = "\"";
    for (char ch : AnsiToUtf8(ansiText)) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the test for
        // control characters below.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                out += esc;
            } else {
                out.push_back(ch);
            }
        }
    }
    return out + "\"";
}

std::string ButtonList(unsigned style) {
    std::string out;
    int def = sim::DefaultButton(style);
    for (int id : sim::BoxButtons(style)) {
        if (!out.empty()) out += "/";
        // Brackets mark the default, as in [Yes]/No when Yes is the default.
        if (id == def)
            out.append("[").append(sim::ButtonWord(id)).append("]");
        else
            out.append(sim::ButtonWord(id));
    }
    return out;
}

// answer is a button's id and goes out as its word in both forms. JSON keeps the style as its raw
// number; the text form spells out the icon and the buttons.
std::string FormatBox(const sim::SimBox& box, int answer, bool json) {
    std::string line;
    if (json) {
        line.append("{\"box\":\"message\",\"caption\":").append(JsonString(box.caption));
        line.append(",\"text\":").append(JsonString(box.text));
        line.append(",\"style\":").append(std::to_string(box.style));
        line.append(",\"answer\":").append(JsonString(sim::ButtonWord(answer))).append("}");
        return line;
    }
    // Builds, for example, [Quit] (question) Save?  [Yes]/No -> No. A style without an icon leaves
    // out the round brackets.
    line.append("[").append(Readable(box.caption)).append("]");
    if (const char* icon = IconName(box.style)) line.append(" (").append(icon).append(")");
    line.append(" ").append(Readable(box.text)).append("  ").append(ButtonList(box.style));
    line.append(" -> ").append(sim::ButtonWord(answer));
    return line;
}

std::string FileDialogHeading(const sim::FileDialogRequest& request) {
    std::string line = request.save ? "[Save As]" : "[Open]";
    line.append(" \"").append(Readable(request.title)).append("\"");
    line.append(" filter \"").append(Readable(request.filter)).append("\"");
    if (request.readOnlyShown) line.append(" read-only box");
    return line;
}

std::string FormatFileDialog(const sim::FileDialogRequest& request,
                             const sim::FileDialogOutcome& outcome, bool json) {
    std::string line;
    if (json) {
        line.append("{\"box\":\"file\",\"caption\":").append(JsonString(request.title));
        line.append(",\"filter\":").append(JsonString(request.filter));
        line.append(",\"save\":").append(request.save ? "true" : "false");
        // A cancelled dialog gives an empty string here, where the text form says Cancel.
        line.append(",\"answer\":").append(JsonString(outcome.chosen ? outcome.path : ""));
        return line.append("}");
    }
    return FileDialogHeading(request).append(" -> ").append(outcome.chosen ? Readable(outcome.path)
                                                                           : std::string("Cancel"));
}

std::string InputBoxHeading(const sim::InputBoxRequest& request) {
    std::string line = "[Input] \"";
    line.append(Readable(request.caption)).append("\" \"").append(Readable(request.prompt));
    return line.append("\" default \"").append(Readable(request.defaultText)).append("\"");
}

std::string FormatInputBox(const sim::InputBoxRequest& request, const sim::InputBoxReply& reply,
                           bool json) {
    if (json) {
        std::string line = "{\"box\":\"input\",\"caption\":";
        line.append(JsonString(request.caption)).append(",\"text\":");
        line.append(JsonString(request.prompt)).append(",\"default\":");
        line.append(JsonString(request.defaultText)).append(",\"answer\":");
        // null keeps a cancelled box apart from one that was confirmed with empty text, which
        // gives "".
        return line.append(reply.cancelled ? std::string("null") : JsonString(reply.text)) + "}";
    }
    std::string line = InputBoxHeading(request).append(" -> ");
    // Written without quotes, so it differs from a user who typed the word Cancel.
    if (reply.cancelled) return line.append("Cancel");
    return line.append("\"").append(Readable(reply.text)).append("\"");
}

std::string ListBoxHeading(const sim::ListBoxRequest& request) {
    std::string line = "[List] \"";
    line.append(Readable(request.caption)).append("\" \"").append(Readable(request.prompt));
    line.append("\" items");
    for (std::size_t i = 0; i < request.items.size(); ++i) {
        // Items are numbered from 0. The number doubles as the test for the first item, which
        // follows a space and not a comma.
        line.append(i ? ", " : " ").append(std::to_string(i)).append(" \"");
        line.append(Readable(request.items[i])).append("\"");
    }
    if (request.items.empty()) line.append(" none");
    return line;
}

std::string FormatListBox(const sim::ListBoxRequest& request, const sim::ListBoxReply& reply,
                          bool json) {
    // Joined once for both forms: 0 and 2 become 0,2 in the text and [0,2] in JSON.
    std::string positions;
    for (int p : reply.positions) {
        if (!positions.empty()) positions += ",";
        positions += std::to_string(p);
    }
    if (json) {
        std::string line = "{\"box\":\"list\",\"caption\":";
        line.append(JsonString(request.caption)).append(",\"text\":");
        line.append(JsonString(request.prompt)).append(",\"items\":[");
        for (std::size_t i = 0; i < request.items.size(); ++i)
            line.append(i ? "," : "").append(JsonString(request.items[i]));
        line.append("],\"answer\":");
        // Three outcomes stay apart: null when cancelled, [] when confirmed with nothing selected,
        // and otherwise the positions.
        return line.append(reply.cancelled ? std::string("null") : "[" + positions + "]") + "}";
    }
    std::string line = ListBoxHeading(request).append(" -> ");
    if (reply.cancelled) return line.append("Cancel");
    return line.append(positions.empty() ? std::string("none") : positions);
}

} // namespace tavrin::cli
