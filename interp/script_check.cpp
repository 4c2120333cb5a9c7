#include "interp/script_check.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "interp/ansi.h"
#include "interp/command_table.h"
#include "interp/control_flow.h"
#include "interp/expressions.h"
#include "interp/messages.h"
#include "interp/parse_line.h"
#include "interp/run_state.h"
#include "interp/script_lines.h"
#include "interp/script_loader.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// Deep enough for any IF inside IF that fits a line.
constexpr int kMaxDepth = 128;
constexpr std::size_t kMaxCallName = 127;

// What the control-flow pass needs of one line.
struct LineFlow {
    bool end = false;      // END or STOP on its own: nothing follows
    bool called = false;   // CALL of a script that exists: this one is gone
    bool anywhere = false; // CONTINUE, RETRY or HANDLE: back to some failed line
    bool opensFor = false;
    bool next = false;
    bool breaks = false;
    bool conditional = false; // what the line does is in the command part of an IF
    int jump = -1;            // GOTO target
    int onErr = -1;           // ONERR target
};

bool IsLetter(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool IsWordChar(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

// Failures that may depend on what the variables and keywords gave, which a check cannot know.
bool DependsOnValues(StatusCode status) {
    return status == ERR_PARAMETER || status == ERR_DIVIDE_BY_ZERO ||
           status == ERR_REMAINDER_BY_ZERO || status == ERR_OVERFLOW || status == ERR_OUT_OF_MEMORY;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

class Checker {
  public:
    explicit Checker(const CallLookup& lookup) : lookup_(lookup) {}

    std::vector<CheckFinding> Run() {
        Reset();
        EditorApi& editor = *Os().editor;
        ScriptLines& script = Script();
        script.Invalidate();
        script.Refresh(editor);
        count_ = editor.GetLineCount();
        if (count_ < 0) count_ = 0;
        g_run.lineCount = count_;
        flow_.assign(static_cast<std::size_t>(count_), LineFlow{});
        FindLabels(editor);
        for (int i = 0; i < count_; ++i) {
            g_run.currentLine = i + 1;
            g_run.lineNumber = i + 1;
            ScriptLines::Line& line = script.LineAt(i);
            if (!line.skipped) Examine(line.text, i, 0);
        }
        CheckLoops();
        CheckReach(script);
        Reset();
        std::stable_sort(
            findings_.begin(), findings_.end(),
            [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; });
        return std::move(findings_);
    }

  private:
    void Reset() {
        ReleaseStringVariables();
        ClearVariables();
        g_run.forTop = -1;
        g_run.trapLine = 0;
        g_run.pendingTrap = 0;
        g_run.currentLine = 0;
        g_run.lineCount = 0;
        g_run.lineNumber = 0;
        g_run.commandOffset = 0;
        g_run.errLine = 0;
        g_run.errVal = 0;
        g_lineCounter = 0;
        g_fileCounter = 0;
        Script().Invalidate();
    }

    void Add(int index, CheckSeverity severity, const char* code, std::string text) {
        findings_.push_back({index + 1, severity, code, std::move(text)});
    }
    void Error(int index, const char* code, std::string text) {
        Add(index, CheckSeverity::Error, code, std::move(text));
    }
    void Warn(int index, const char* code, std::string text) {
        Add(index, CheckSeverity::Warning, code, std::move(text));
    }

    // Label lines as the run loop's index keeps them, the first of equal ones winning; and the
    // lines too long for the editor's copy.
    void FindLabels(EditorApi& editor) {
        std::vector<char> buffer(1 << 16);
        std::unordered_map<std::string, int> first;
        for (int i = 0; i < count_; ++i) {
            int n = editor.GetLine(i, buffer.data(), static_cast<int>(buffer.size()) - 1);
            buffer[static_cast<std::size_t>(n < 0 ? 0 : n)] = 0;
            std::size_t length = std::strlen(buffer.data());
            if (length > static_cast<std::size_t>(MAX_LINE))
                Warn(i, "long-line",
                     "Line is " + std::to_string(length) + " characters long: all after the " +
                         std::to_string(MAX_LINE) + "th is ignored");
            // The label as the run loop's copy of the line holds it.
            const char* p = Script().LineAt(i).text;
            while (*p == ' ')
                ++p;
            if (*p != ':') continue;
            std::string name(p + 1);
            auto [it, added] = first.emplace(name, i);
            if (added)
                labels_.push_back({name, i});
            else
                Warn(i, "duplicate-label",
                     "Label :" + name + " is defined again: the one on line " +
                         std::to_string(it->second + 1) + " is used");
        }
    }

    // The label line that GOTO or ONERR would find for the word, through the run loop's own
    // search; or an error naming the near miss.
    int Label(int index, std::string_view word) {
        int target = Script().FindLabel(word, count_);
        if (target >= 0) return target;
        std::string text = HandlerFailureText(ERR_NO_SUCH_LABEL);
        text += ": no label line :";
        text += word;
        for (const auto& [name, line] : labels_) {
            std::string_view n = name;
            bool blanks = Trimmed(n) != n && Trimmed(n) == Trimmed(word);
            bool cased = !blanks && EqualIgnoreCase(Trimmed(n), Trimmed(word));
            if (!blanks && !cased) continue;
            text += " (line " + std::to_string(line + 1) + " has :" + name + ", which " +
                    (blanks ? "has a blank more" : "differs in case") + ")";
            break;
        }
        Error(index, "no-label", text);
        return -1;
    }

    ParsedLine& Record(int depth) {
        while (records_.size() <= static_cast<std::size_t>(depth))
            records_.push_back(std::make_unique<ParsedLine>());
        return *records_[static_cast<std::size_t>(depth)];
    }

    // Parses text (a line, or the command part of an IF) and judges what it is.
    void Examine(const char* text, int index, int depth) {
        if (depth >= kMaxDepth) return;
        ParsedLine& line = Record(depth);
        line.count = 0;
        std::uint32_t reads = g_stateReads;
        StatusCode status = ParseLine(text, line);
        bool readState = g_stateReads != reads;
        if (status == STATUS_SKIP) return;
        if (status == STATUS_ASSIGNED || status != STATUS_OK) {
            // What an assignment stored would leak into the next line.
            ReleaseStringVariables();
            ClearVariables();
            if (status != STATUS_ASSIGNED && (!readState || !DependsOnValues(status)))
                Error(index, "parse", ParseFailureText(status));
            ReleaseLineAtoms(line);
            return;
        }
        Judge(text, line, index, depth, readState);
        ReleaseLineAtoms(line);
    }

    void Judge(const char* text, ParsedLine& line, int index, int depth, bool readState) {
        const CommandEntry& entry = CommandAt(line.code);
        std::string word(entry.keyword);
        LineFlow& flow = flow_[static_cast<std::size_t>(index)];
        if (depth > 0) flow.conditional = true;
        const std::string unavailable = HandlerFailureText(ERR_COMMAND_UNAVAILABLE);
        if (entry.kind == CommandKind::Reserved) {
            Error(index, "reserved", unavailable + ": " + word + " is a reserved word");
        } else if (entry.kind == CommandKind::SystemService) {
            Warn(index, "service", unavailable + " unless the system service is present: " + word);
        } else if (!entry.handler && line.code != CMD_END && line.code != CMD_PREVAPP &&
                   line.code != CMD_NEXTAPP && line.code != CMD_ALIGN) {
            Error(index, "unavailable", unavailable + ": " + word + " is not in this build");
        }
        // IF parses its command part again from where it starts, so only the part is cut.
        if (line.code != CMD_IF && line.count == MAX_PARAMETERS && MoreThanAllowed(text))
            Warn(index, "many-parameters",
                 "More than " + std::to_string(MAX_PARAMETERS) + " parameters: all after the " +
                     std::to_string(MAX_PARAMETERS) + "nd are ignored");
        int own = line.count;
        bool part = false;
        if (line.code == CMD_IF) part = IfWords(text, line, index, own);
        for (int j = 0; j < own; ++j)
            KeywordWord(text, line, j, index);

        bool word0 = line.count >= 1 && line.kind[0] == PARAM_WORD;
        switch (line.code) {
        case CMD_GOTO:
            if (word0) flow.jump = Label(index, ParameterText(line, 0));
            break;
        case CMD_ONERR:
            if (word0) flow.onErr = Label(index, ParameterText(line, 0));
            break;
        case CMD_END:
        case CMD_STOP:
            if (depth == 0) flow.end = true;
            break;
        case CMD_FOR:
            flow.opensFor = true;
            if (Script().FindNext(index + 1, count_) >= count_)
                Error(index, "for-without-next",
                      std::string(HandlerFailureText(ERR_BREAK_WITHOUT_NEXT)) +
                          ": no NEXT follows this FOR");
            break;
        case CMD_NEXT:
            flow.next = true;
            break;
        case CMD_BREAK:
            flow.breaks = true;
            if (Script().FindNext(index + 1, count_) >= count_)
                Error(index, "break-without-next", HandlerFailureText(ERR_BREAK_WITHOUT_NEXT));
            break;
        case CMD_CONTINUE:
        case CMD_RETRY:
        case CMD_HANDLE:
            flow.anywhere = true;
            break;
        case CMD_CALL:
            if (line.count >= 1 && line.kind[0] == PARAM_STRING && !readState &&
                text[line.position[0]] == '"')
                Call(index, std::string(ParameterText(line, 0)), depth, flow);
            break;
        default:
            break;
        }
        if (part) {
            // As IF does: the record is let go, and the part parsed again from its place.
            int start = line.position[own];
            ReleaseLineAtoms(line);
            line.count = 0;
            Examine(text + start, index, depth + 1);
        }
    }

    void Call(int index, const std::string& name, int depth, LineFlow& flow) {
        // CALL refuses an empty name, or one too long for its name buffer, before it looks.
        if (name.empty() || name.size() > kMaxCallName) return;
        switch (lookup_ ? lookup_(name) : CallTarget::Found) {
        case CallTarget::Found:
            if (depth == 0) flow.called = true;
            break;
        case CallTarget::Missing:
            Error(index, "call-missing",
                  std::string(HandlerFailureText(ERR_DOS)) + ": no script " + name +
                      " beside this one");
            break;
        case CallTarget::TooLarge:
            Error(index, "call-too-large",
                  std::string(HandlerFailureText(ERR_FILE_TOO_LARGE)) + ": " + name + " exceeds " +
                      std::to_string(MAX_SCRIPT_BYTES) + " bytes");
            break;
        }
    }

    // IF's own words. True when it has a command part, which starts at parameter own.
    bool IfWords(const char* text, const ParsedLine& line, int index, int& own) {
        IfReading r = ReadIf(line);
        if (r.otherKindComparison) {
            std::string w(ParameterText(line, 1));
            bool texts = line.kind[0] == PARAM_STRING;
            Warn(index, "comparison",
                 r.status == ERR_MISMATCHED_OPERANDS
                     ? std::string(texts ? "IF compares a text with a number"
                                         : "IF compares a number with a text")
                 : texts ? "IF compares texts with " + w + ", a comparison of numbers"
                         : "IF compares numbers with " + w + ", a comparison of texts");
        }
        if (r.textTest && text[line.position[0]] == '"')
            Warn(index, "text-condition",
                 "IF tests a lone text: the condition holds whenever it is not empty");
        if (r.status || r.commandStart >= line.count) return false;
        own = r.commandStart;
        return true;
    }

    // The 32nd parameter ends before the line does: ParseLine reads no more.
    bool MoreThanAllowed(const char* text) {
        LinePlan plan;
        ParsedLine& line = spare_;
        line.count = 0;
        StatusCode status = ParseLineWithPlan(text, line, plan);
        bool more = status == STATUS_OK && plan.parameters.size() == MAX_PARAMETERS &&
                    plan.parameters.back().next != SCAN_END;
        if (status == STATUS_OK) ReleaseLineAtoms(line);
        return more;
    }

    // A parameter written as a bare word that begins with a keyword's name, and so is read as
    // that keyword.
    void KeywordWord(const char* text, const ParsedLine& line, int j, int index) {
        std::int16_t kind = line.kind[j];
        if (kind == PARAM_WORD || kind == PARAM_HANDLE) return;
        const char* p = text + line.position[j];
        if (!IsLetter(*p)) return;
        std::string_view keyword = kind == PARAM_STRING ? StringKeywordAt(p) : IntegerKeywordAt(p);
        if (keyword.empty() || !IsWordChar(p[keyword.size()])) return;
        std::size_t n = 0;
        while (p[n] && p[n] != ' ' && p[n] != ',')
            ++n;
        Warn(index, "keyword-word",
             std::string(p, n) + " is read as the keyword " + std::string(keyword) +
                 "; quote it to keep it a word");
    }

    // Successors of a line in a run.
    template <typename F> void Successors(int i, F&& visit) {
        const LineFlow& f = flow_[static_cast<std::size_t>(i)];
        if (f.anywhere) {
            for (int k = 0; k < count_; ++k)
                visit(k);
            return;
        }
        bool stops = !f.conditional && (f.end || f.called || f.jump >= 0);
        if (!stops && i + 1 < count_) visit(i + 1);
        if (f.jump >= 0) visit(f.jump);
        if (f.breaks) {
            int next = Script().FindNext(i + 1, count_);
            if (next + 1 < count_) visit(next + 1);
        }
    }

    // The lines that some run from the given first lines reaches.
    std::vector<char> Reached(const std::vector<int>& from) {
        std::vector<char> seen(static_cast<std::size_t>(count_), 0);
        std::vector<int> work;
        auto visit = [&](int k) {
            if (!seen[static_cast<std::size_t>(k)]) {
                seen[static_cast<std::size_t>(k)] = 1;
                work.push_back(k);
            }
        };
        for (int k : from)
            visit(k);
        bool trapsSeen = false;
        while (!work.empty()) {
            int i = work.back();
            work.pop_back();
            // A trap can take any line that runs to its label, with a loop still open.
            if (!trapsSeen) {
                trapsSeen = true;
                for (const LineFlow& f : flow_)
                    if (f.onErr >= 0) visit(f.onErr);
            }
            Successors(i, visit);
        }
        return seen;
    }

    // NEXT and BREAK that a run reaches, but no path from a FOR.
    void CheckLoops() {
        if (count_ == 0) return;
        std::vector<int> afterFor;
        for (int i = 0; i + 1 < count_; ++i)
            if (flow_[static_cast<std::size_t>(i)].opensFor) afterFor.push_back(i + 1);
        std::vector<char> run = Reached({0});
        std::vector<char> inLoop = Reached(afterFor);
        for (int i = 0; i < count_; ++i) {
            const LineFlow& f = flow_[static_cast<std::size_t>(i)];
            std::size_t k = static_cast<std::size_t>(i);
            if (inLoop[k] || !run[k]) continue;
            if (f.next) Error(i, "next-without-for", HandlerFailureText(ERR_NEXT_WITHOUT_FOR));
            if (f.breaks) Error(i, "break-without-for", HandlerFailureText(ERR_BREAK_WITHOUT_FOR));
        }
    }

    // Lines after END or STOP that only a label could lead to, when none comes first.
    void CheckReach(ScriptLines& script) {
        for (int i = 0; i < count_; ++i) {
            const LineFlow& f = flow_[static_cast<std::size_t>(i)];
            if (!f.end || f.conditional) continue;
            int k = i + 1;
            while (k < count_ && script.LineAt(k).skipped && !IsLabelLine(script.LineAt(k).text))
                ++k;
            if (k >= count_ || IsLabelLine(script.LineAt(k).text)) continue;
            Warn(k, "unreachable",
                 "No line leads here: it follows the end of the run on line " +
                     std::to_string(i + 1) + " with no label between");
        }
    }

    static bool IsLabelLine(const char* text) {
        while (*text == ' ')
            ++text;
        return *text == ':';
    }

    const CallLookup& lookup_;
    int count_ = 0;
    std::vector<LineFlow> flow_;
    std::vector<std::pair<std::string, int>> labels_;
    std::vector<std::unique_ptr<ParsedLine>> records_;
    ParsedLine spare_;
    std::vector<CheckFinding> findings_;
};

} // namespace

std::vector<CheckFinding> CheckScript(const CallLookup& lookup) {
    return Checker(lookup).Run();
}

} // namespace tavrin
