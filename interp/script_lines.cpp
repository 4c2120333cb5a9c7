/*
 * Copies the editor's lines into one buffer and indexes their labels and NEXT lines in the same
 * pass, so that jump searches become lookups. Both searches refresh first, which rebuilds
 * everything when the copy is stale. A rebuild replaces the line records, so text pointers, lines
 * and plans obtained earlier must not be kept across one.
 */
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
    ++builds_;
    int count = editor.GetLineCount();
    if (count < 0) count = 0;
    text_.clear();
    labels_.clear();
    nextLines_.clear();
    lastLabel_.clear();
    lastLabelLine_ = -1;
    lines_.clear();
    outside_ = Line{};
    count_ = 0;
    lines_.resize(static_cast<std::size_t>(count));
    count_ = static_cast<unsigned>(count);
    std::vector<std::size_t> starts;
    char buffer[MAX_LINE + 1];
    for (int i = 0; i < count; ++i) {
        int n = editor.GetLine(i, buffer, MAX_LINE);
        n = std::clamp(n, 0, MAX_LINE);
        buffer[n] = 0;
        starts.push_back(text_.size());
        // A NUL the editor hands over ends the line: the parser would stop there.
        std::size_t length = std::strlen(buffer);
        text_.append(buffer, length + 1);
        Line& line = lines_[static_cast<std::size_t>(i)];
        line.length = static_cast<int>(length);
        const char* p = buffer;
        while (*p == ' ')
            ++p;
        // As ParseLine sees it: nothing, a comment or a label after the blanks.
        line.skipped = !*p || *p == ';' || *p == ':';
        // The key is all the text after the colon, trailing blanks included, and emplace keeps the
        // first of equal labels.
        if (*p == ':') {
            labels_.emplace(std::string(p + 1), i);
        } else if (!line.skipped && MatchCommandWord(p) == CMD_NEXT) {
            nextLines_.push_back(i);
        }
    }
    // Pointers are taken only now because appending can move the buffer of text_.
    for (std::size_t i = 0; i < lines_.size(); ++i)
        lines_[i].text = text_.data() + starts[i];
}

LinePlan& ScriptLines::PartPlan(Plans& plans, int offset) {
    for (std::size_t i = 0; i < plans.parts.size(); ++i) {
        if (plans.parts[i]->offset == offset) {
            plans.lastPart = i;
            return *plans.parts[i];
        }
    }
    // Taken before the append, so it is the new plan's index, which PlanAt tries first next time.
    plans.lastPart = plans.parts.size();
    LinePlan& plan = *plans.parts.emplace_back(std::make_unique<LinePlan>());
    plan.offset = offset;
    plan.ofScript = true;
    return plan;
}

int ScriptLines::FindLabel(std::string_view label, int lineCount) {
    Refresh();
    int line = -1;
    if (lastLabelLine_ >= 0 && label == lastLabel_) {
        line = lastLabelLine_;
    } else {
        auto it = labels_.find(std::string(label));
        if (it == labels_.end()) return -1;
        line = it->second;
        lastLabel_.assign(label);
        lastLabelLine_ = line;
    }
    // The index covers the whole script, so the caller's bound is applied here: a label at index 7
    // with lineCount 5 gives -1.
    return line < lineCount ? line : -1;
}

int ScriptLines::FindNext(int from, int lineCount) {
    Refresh();
    // Rebuild adds indexes in ascending order, which this binary search needs: with 3 and 9
    // stored, from 4 finds 9.
    auto it = std::lower_bound(nextLines_.begin(), nextLines_.end(), from);
    if (it == nextLines_.end() || *it >= lineCount) return lineCount;
    return *it;
}

} // namespace tavrin
