#include "interp/script_lines.h"

#include <algorithm>
#include <cstring>

#include "interp/command_table.h"
#include "interp/parsed_line.h"
#include "platform/platform.h"

namespace tavrin {

ScriptLines g_script;

void ScriptLines::Rebuild() {
    EditorApi& editor = *Os().editor;
    editor_ = &editor;
    generation_ = editor.TextGeneration();
    valid_ = true;
    int count = editor.GetLineCount();
    text_.clear();
    start_.clear();
    labels_.clear();
    nextLines_.clear();
    plans_.assign(static_cast<std::size_t>(count < 0 ? 0 : count), {});
    char buffer[MAX_LINE + 1];
    for (int i = 0; i < count; ++i) {
        int n = editor.GetLine(i, buffer, MAX_LINE);
        n = std::clamp(n, 0, MAX_LINE);
        start_.push_back(text_.size());
        text_.append(buffer, static_cast<std::size_t>(n));
        buffer[n] = 0;
        const char* p = buffer;
        while (*p == ' ')
            ++p;
        if (*p == ':') {
            labels_.emplace(std::string(p + 1), i);
        } else if (MatchCommandWord(p) == CMD_NEXT) {
            nextLines_.push_back(i);
        }
    }
    start_.push_back(text_.size());
}

void ScriptLines::Read(int index, char* buffer) {
    Refresh();
    if (index < 0 || static_cast<std::size_t>(index) + 1 >= start_.size()) {
        buffer[0] = 0;
        return;
    }
    std::size_t from = start_[static_cast<std::size_t>(index)];
    std::size_t n = start_[static_cast<std::size_t>(index) + 1] - from;
    std::memcpy(buffer, text_.data() + from, n);
    buffer[n] = 0;
}

LinePlan& ScriptLines::PlanFor(int index, int offset) {
    Refresh();
    static LinePlan scratch;
    if (index < 0 || static_cast<std::size_t>(index) >= plans_.size()) {
        scratch = LinePlan{};
        return scratch;
    }
    std::vector<LinePlan>& plans = plans_[static_cast<std::size_t>(index)];
    for (LinePlan& plan : plans)
        if (plan.offset == offset) return plan;
    LinePlan& plan = plans.emplace_back();
    plan.offset = offset;
    return plan;
}

int ScriptLines::FindLabel(std::string_view label, int lineCount) {
    Refresh();
    auto it = labels_.find(std::string(label));
    if (it == labels_.end() || it->second >= lineCount) return -1;
    return it->second;
}

int ScriptLines::FindNext(int from, int lineCount) {
    Refresh();
    auto it = std::lower_bound(nextLines_.begin(), nextLines_.end(), from);
    if (it == nextLines_.end() || *it >= lineCount) return lineCount;
    return *it;
}

} // namespace tavrin
