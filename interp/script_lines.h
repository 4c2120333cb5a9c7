// A copy of the editor's lines with an index of its labels and NEXT lines, so that jumps do not
// re-read the whole script. It is rebuilt whenever the editor's text changes, so every answer is
// what reading the editor would give.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "interp/parse_line.h"
#include "platform/platform.h"

namespace tavrin {

class ScriptLines {
  public:
    // Rebuilds from the editor when its text has changed since the last call.
    void Refresh() { Refresh(*Os().editor); }
    void Refresh(EditorApi& editor) {
        if (!valid_ || &editor != editor_ || editor.TextGeneration() != generation_) Rebuild();
    }
    // Forgets the copy, so that the next read rebuilds it: at the start of every run.
    void Invalidate() { valid_ = false; }
    // Counts the rebuilds: plans taken before one are gone.
    unsigned Builds() const { return builds_; }
    // The first line, below lineCount, that is the label line ":label" exactly; -1 if none.
    int FindLabel(std::string_view label, int lineCount);
    // The first line at or after from, below lineCount, whose command word is NEXT; lineCount
    // if there is none.
    int FindNext(int from, int lineCount);

    // The plans of a line's text and of its parts (the command of an IF) by offset.
    struct Plans {
        Plans() { whole.ofScript = true; }
        LinePlan whole;
        std::vector<std::unique_ptr<LinePlan>> parts;
        std::size_t lastPart = 0;
    };
    // One line as of the last Refresh: its text (at most 255 characters, NUL-terminated), its
    // length, whether it is a blank, comment or label line (which the parser skips, whatever
    // the state), and its plans, made when the line is first parsed.
    struct Line {
        const char* text = "";
        int length = 0;
        bool skipped = true;
        std::unique_ptr<Plans> plans;

        Plans& PlansOf() {
            if (!plans) plans = std::make_unique<Plans>();
            return *plans;
        }
    };

    // Line index as of the last Refresh, without looking at the editor; an empty line outside
    // the script.
    Line& LineAt(int index) {
        if (static_cast<unsigned>(index) < count_) return lines_[static_cast<std::size_t>(index)];
        return outside_;
    }
    const char* Text(int index) { return LineAt(index).text; }
    int Length(int index) { return LineAt(index).length; }
    LinePlan& PlanAt(int index, int offset) { return PlanAt(LineAt(index), offset); }
    LinePlan& PlanAt(Line& line, int offset) {
        Plans& plans = line.PlansOf();
        if (offset == 0) return plans.whole;
        if (plans.lastPart < plans.parts.size() && plans.parts[plans.lastPart]->offset == offset)
            return *plans.parts[plans.lastPart];
        return PartPlan(plans, offset);
    }

  private:
    LinePlan& PartPlan(Plans& plans, int offset);
    void Rebuild();

    bool valid_ = false;
    unsigned builds_ = 0;
    EditorApi* editor_ = nullptr;
    unsigned generation_ = 0;
    std::string text_; // every line, each at most 255 characters and a NUL
    std::vector<Line> lines_;
    unsigned count_ = 0; // of lines_
    Line outside_;
    std::unordered_map<std::string, int> labels_;
    std::vector<int> nextLines_;
    // The label found last: a GOTO loop asks for the same one every time.
    std::string lastLabel_;
    int lastLabelLine_ = -1;
};

extern ScriptLines g_script;
inline ScriptLines& Script() {
    return g_script;
}

} // namespace tavrin
