/*
 * Builds the one line for an input event in either of two shapes: the JSON form leaves the fields
 * to AppendJsonFields, the readable form writes them here by kind, in the order given.
 */
#include "cli/event_printer.h"

#include "cli/box_printer.h"
#include "cli/desktop_printer.h"

namespace tavrin::cli {

std::string FormatEvent(const sim::TraceEvent& event, bool json) {
    using Kind = sim::TraceField::Kind;
    std::string line;
    if (json) {
        line.append("{\"event\":\"").append(event.kind).append("\"");
        AppendJsonFields(line, event.fields);
        return line.append("}");
    }
    line.append("event: ").append(event.kind);
    for (const sim::TraceField& f : event.fields) {
        line.append(" ").append(f.name).append("=");
        switch (f.kind) {
        case Kind::Text:
            // Only an empty text or one with a blank gets quotes, so that each value still reads
            // as one word: a b is printed as "a b", and nothing as "".
            if (f.text.empty() || f.text.find(' ') != std::string::npos)
                line.append("\"").append(Readable(f.text)).append("\"");
            else
                line.append(Readable(f.text));
            break;
        case Kind::Number:
        case Kind::Hex:
            line.append(std::to_string(f.number));
            break;
        case Kind::Bool:
            line.append(f.number ? "true" : "false");
            break;
        case Kind::Null:
            line.append("none");
            break;
        case Kind::Rect:
            line.append(f.text);
            break;
        }
    }
    return line;
}

} // namespace tavrin::cli
