// What the simulated desktop reports of a run: one event per call that changed something, and
// per thing a program did in answer. Hosts format the events; the desktop keeps none of them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tavrin::sim {

struct TraceField {
    enum class Kind { Text, Number, Hex, Bool, Null, Rect }; // Rect: text "L,T,R,B"
    const char* name = "";
    Kind kind = Kind::Null;
    std::string text;
    long long number = 0;
};

struct TraceEvent {
    const char* kind = "";
    std::uint64_t ms = 0; // virtual milliseconds since the run started
    std::vector<TraceField> fields;

    TraceEvent& Text(const char* name, std::string value) {
        fields.push_back({name, TraceField::Kind::Text, std::move(value), 0});
        return *this;
    }
    TraceEvent& Number(const char* name, long long value) {
        fields.push_back({name, TraceField::Kind::Number, {}, value});
        return *this;
    }
    TraceEvent& Hex(const char* name, long long value) {
        fields.push_back({name, TraceField::Kind::Hex, {}, value});
        return *this;
    }
    TraceEvent& Bool(const char* name, bool value) {
        fields.push_back({name, TraceField::Kind::Bool, {}, value ? 1 : 0});
        return *this;
    }
    TraceEvent& Rectangle(const char* name, long long left, long long top, long long right,
                          long long bottom) {
        std::string text = std::to_string(left) + "," + std::to_string(top) + "," +
                           std::to_string(right) + "," + std::to_string(bottom);
        fields.push_back({name, TraceField::Kind::Rect, std::move(text), 0});
        return *this;
    }
    TraceEvent& Null(const char* name) {
        fields.push_back({name, TraceField::Kind::Null, {}, 0});
        return *this;
    }
};

using TraceSink = std::function<void(const TraceEvent&)>;

} // namespace tavrin::sim
