/*
 * Writes the simulated desktop's windows and its trace events as lines, in JSON or as readable
 * text. PrintDesktop walks the top-level windows and PrintWindow goes down through their children,
 * one line for each window. FormatTrace turns one event into a line and leaves the typed fields to
 * AppendJsonFields when JSON is wanted. Text goes through JsonString or Readable, so a title with
 * line breaks still takes one line.
 */
#include "cli/desktop_printer.h"

#include <cstdio>

#include "cli/box_printer.h"

namespace tavrin::cli {

namespace {

using sim::TraceField;

std::string Hex(long long value) {
    // Room enough for 0x, sixteen digits and the terminator. A negative value shows its 64-bit
    // pattern: -1 gives 0xffffffffffffffff.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

std::string RectText(const Rect& r, bool json) {
    std::string text = std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                       std::to_string(r.right) + "," + std::to_string(r.bottom);
    return json ? "[" + text + "]" : text;
}

void PrintWindow(std::ostream& out, sim::SimDesktop& desktop, const sim::SimWindow& w,
                 const sim::SimWindow* parent, int depth, bool json) {
    // Active is relative to the level: a top-level window is compared with the desktop's active
    // window, a child with its parent's activeChild. A child can therefore be active inside a
    // window that is not.
    bool active = parent ? parent->activeChild == w.handle : desktop.GetActiveWindow() == w.handle;
    bool focus = desktop.GetFocus() == w.handle;
    if (json) {
        auto flag = [](bool b) { return b ? "true" : "false"; };
        // Depth 0 gives the key "window" and no depth field; anything lower is a "child" with its
        // depth.
        out << "{\"" << (depth ? "child" : "window") << "\":" << JsonString(w.title);
        if (depth) out << ",\"depth\":" << depth;
        out << ",\"class\":" << JsonString(w.className) << ",\"rect\":" << RectText(w.rect, true)
            << ",\"visible\":" << flag(w.visible) << ",\"minimised\":" << flag(w.minimized)
            << ",\"maximised\":" << flag(w.maximized) << ",\"active\":" << flag(active)
            << ",\"enabled\":" << flag(w.enabled) << ",\"focus\":" << flag(focus) << "}\n";
    } else {
        // Two spaces a level, so a grandchild at depth 2 is indented by four.
        out << "desktop: " << std::string(2 * static_cast<std::size_t>(depth), ' ') << "\""
            << Readable(w.title) << "\" class=" << Readable(w.className)
            << " rect=" << RectText(w.rect, false);
        // Only states that hold are named. Enabled is the exception: its absence is what gets a
        // word.
        if (w.visible) out << " visible";
        if (w.minimized) out << " minimised";
        if (w.maximized) out << " maximised";
        if (active) out << " active";
        if (!w.enabled) out << " disabled";
        if (focus) out << " focus";
        out << "\n";
    }
    // A window is printed before its children and each child's subtree before the next child, so
    // order and depth together are enough to rebuild the tree.
    for (const sim::SimWindow& c : w.children)
        PrintWindow(out, desktop, c, &w, depth + 1, json);
}

} // namespace

void AppendJsonFields(std::string& line, const std::vector<TraceField>& fields) {
    for (const TraceField& f : fields) {
        // Each field brings its own leading comma, so the object in line must already hold a
        // member. Names are not escaped and must need no escaping.
        line.append(",\"").append(f.name).append("\":");
        switch (f.kind) {
        case TraceField::Kind::Text:
            line.append(JsonString(f.text));
            break;
        case TraceField::Kind::Number:
        // JSON has no hexadecimal numbers, so these go out in decimal; only the readable form uses
        // Hex.
        case TraceField::Kind::Hex:
            line.append(std::to_string(f.number));
            break;
        case TraceField::Kind::Bool:
            line.append(f.number ? "true" : "false");
            break;
        case TraceField::Kind::Null:
            line.append("null");
            break;
        case TraceField::Kind::Rect:
            // The text already holds the numbers with commas between them, and the brackets make
            // it an array.
            line.append("[").append(f.text).append("]");
            break;
        }
    }
}

std::string FormatTrace(const sim::TraceEvent& event, bool json) {
    std::string line;
    if (json) {
        line.append("{\"trace\":\"").append(event.kind).append("\",\"ms\":");
        line.append(std::to_string(event.ms));
        AppendJsonFields(line, event.fields);
        return line.append("}");
    }
    line.append("trace: ").append(std::to_string(event.ms)).append(" ").append(event.kind);
    for (const TraceField& f : event.fields) {
        // The string_view makes this compare characters and not addresses. The window is shown
        // without its field name, and any kind but Text means that the event had none.
        if (std::string_view(f.name) == "window") {
            line.append(f.kind == TraceField::Kind::Text ? " \"" + Readable(f.text) + "\""
                                                         : " (no window)");
            continue;
        }
        line.append(" ").append(f.name).append("=");
        switch (f.kind) {
        case TraceField::Kind::Text:
            line.append("\"").append(Readable(f.text)).append("\"");
            break;
        case TraceField::Kind::Number:
            line.append(std::to_string(f.number));
            break;
        case TraceField::Kind::Hex:
            line.append(Hex(f.number));
            break;
        case TraceField::Kind::Bool:
            line.append(f.number ? "true" : "false");
            break;
        case TraceField::Kind::Null:
            line.append("none");
            break;
        case TraceField::Kind::Rect:
            line.append(f.text);
            break;
        }
    }
    return line;
}

void PrintDesktop(std::ostream& out, sim::SimDesktop& desktop, bool json) {
    // Top-level windows have no parent, and that null is what makes PrintWindow ask the desktop
    // which one is active.
    for (const sim::SimWindow& w : desktop.Windows())
        PrintWindow(out, desktop, w, nullptr, 0, json);
}

} // namespace tavrin::cli
