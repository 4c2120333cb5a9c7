// A copy of the editor's lines with an index of its labels and NEXT lines, so that jumps do not
// re-read the whole script. It is rebuilt whenever the editor's text changes, so every answer is
// what reading the editor would give.
#pragma once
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
    void Refresh() {
        if (!valid_ || Os().editor != editor_ || Os().editor->TextGeneration() != generation_)
            Rebuild();
    }
    // Forgets the copy, so that the next read rebuilds it: at the start of every run.
    void Invalidate() { valid_ = false; }
    // Copies at most 255 characters of line index and a NUL into buffer (256 bytes).
    void Read(int index, char* buffer);
    // The first line, below lineCount, that is the label line ":label" exactly; -1 if none.
    int FindLabel(std::string_view label, int lineCount);
    // The first line at or after from, below lineCount, whose command word is NEXT; lineCount
    // if there is none.
    int FindNext(int from, int lineCount);

    // The parse plan for the text of line index from offset on; dropped with the copy.
    LinePlan& PlanFor(int index, int offset);

  private:
    void Rebuild();

    bool valid_ = false;
    EditorApi* editor_ = nullptr;
    unsigned generation_ = 0;
    std::string text_;               // every line, each at most 255 characters
    std::vector<std::size_t> start_; // start of each line in text_, and the end
    std::unordered_map<std::string, int> labels_;
    std::vector<int> nextLines_;
    std::vector<std::vector<LinePlan>> plans_;
};

extern ScriptLines g_script;
inline ScriptLines& Script() { return g_script; }

} // namespace tavrin
