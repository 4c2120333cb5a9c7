// Integer expressions: + - * / % over numbers, integer and long variables and keywords.
#include <array>
#include <cstdint>

#include "commands/windows.h"
#include "interp/expressions.h"
#include "interp/int_arith.h"
#include "interp/keyword_index.h"
#include "interp/parse_line.h"
#include "interp/parsed_line.h"
#include "interp/run_state.h"
#include "interp/scan.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// The values are indexes into kIntKeywords, so both lists must keep the same order: Match gives 3
// for XPOS, which has to be KW_XPOS.
enum IntKeyword {
    KW_ISMIN,
    KW_ISWIN,
    KW_ISMAX,
    KW_XPOS,
    KW_YPOS,
    KW_WIDTH,
    KW_HEIGHT,
    KW_SCRW,
    KW_SCRH,
    KW_NUMAPPS,
    KW_TVRVER,
    KW_WINVER,
    KW_LENGTH,
    KW_FILES,
    KW_SECONDS,
    KW_MINUTES,
    KW_HOUR,
    KW_WEEKDAY,
    KW_DAY,
    KW_MONTH,
    KW_YEAR,
    KW_ISOPEN,
    KW_LINES,
    KW_ERRVAL,
    KW_DOSVER,
    KW_GETATTR,
    KW_ERRLINE,
};

// Match takes the first entry that the text begins with, so a keyword that starts with another one
// would have to stand before it.
constexpr std::array<std::string_view, 27> kIntKeywords = {
    "ISMIN",   "ISWIN",  "ISMAX",  "XPOS",   "YPOS",  "WIDTH",   "HEIGHT",  "SCRW",    "SCRH",
    "NUMAPPS", "TVRVER", "WINVER", "LENGTH", "FILES", "SECONDS", "MINUTES", "HOUR",    "WEEKDAY",
    "DAY",     "MONTH",  "YEAR",   "ISOPEN", "LINES", "ERRVAL",  "DOSVER",  "GETATTR", "ERRLINE"};

const KeywordIndex& IntKeywords() {
    static const KeywordIndex index(kIntKeywords);
    return index;
}

constexpr std::int32_t kTavrinVersion = 130;

// Turns a scan result counted from a later point of the text into one counted from its start:
// After(3, 4) is 7. SCAN_END is a marker and not a distance, so it passes unchanged. Callers
// return failures first, because adding an offset would alter their code.
ScanResult After(int offset, ScanResult next) {
    return next == SCAN_END ? SCAN_END : static_cast<ScanResult>(offset + next);
}

// Geometry and state of the active window; 0 for every value when no window is active.
std::int32_t ActiveWindowValue(int keyword) {
    WindowApi& w = *Os().windows;
    Hwnd active = w.GetActiveWindow();
    if (!active) return 0;
    switch (keyword) {
    case KW_ISMIN:
        return w.IsIconic(active) ? 1 : 0;
    case KW_ISMAX:
        return w.IsZoomed(active) ? 1 : 0;
    case KW_ISWIN:
        return !w.IsIconic(active) && !w.IsZoomed(active) ? 1 : 0;
    default:
        break;
    }
    // Only position and size are left here, so the rectangle is not fetched for the three state
    // keywords.
    Rect r;
    if (!w.GetWindowRect(active, r)) return 0;
    switch (keyword) {
    case KW_XPOS:
        return r.left;
    case KW_YPOS:
        return r.top;
    case KW_WIDTH:
        return r.right - r.left + 1;
    default:
        return r.bottom - r.top + 1;
    }
}

// Value of a keyword that needs no argument.
std::int32_t KeywordValue(int keyword) {
    // Counting the read keeps a keyword from being recorded as a constant. RecordOperand then
    // finds no variable either and marks the program impossible; this holds for TVRVER too,
    // although its value is fixed.
    ++g_stateReads;
    const Platform& os = Os();
    switch (keyword) {
    case KW_ISMIN:
    case KW_ISWIN:
    case KW_ISMAX:
    case KW_XPOS:
    case KW_YPOS:
    case KW_WIDTH:
    case KW_HEIGHT:
        return ActiveWindowValue(keyword);
    case KW_SCRW:
        return os.windows->GetSystemMetrics(SM_CXSCREEN);
    case KW_SCRH:
        return os.windows->GetSystemMetrics(SM_CYSCREEN);
    case KW_NUMAPPS:
        return os.system->GetNumTasks() - 1;
    case KW_TVRVER:
        return kTavrinVersion;
    case KW_WINVER: {
        std::uint32_t v = os.system->GetVersion();
        // The low byte holds the major version and the next one the minor: 0x0A03 gives 3 * 100 +
        // 10 = 310.
        return static_cast<std::int32_t>((v & 0xFF) * 100 + ((v >> 8) & 0xFF));
    }
    case KW_FILES:
        // Read as a signed 16-bit number, as LINES is below: a count of 40000 would give -25536.
        return static_cast<std::int16_t>(g_fileCounter);
    case KW_SECONDS:
        return os.system->GetDosTime().second;
    case KW_MINUTES:
        return os.system->GetDosTime().minute;
    case KW_HOUR:
        return os.system->GetDosTime().hour;
    case KW_WEEKDAY:
        return os.system->GetDosDate().weekday;
    case KW_DAY:
        return os.system->GetDosDate().day;
    case KW_MONTH:
        return os.system->GetDosDate().month;
    case KW_YEAR:
        return os.system->GetDosDate().year;
    case KW_LINES:
        return static_cast<std::int16_t>(g_lineCounter);
    case KW_ERRVAL:
        return g_run.errVal;
    case KW_DOSVER: {
        std::uint16_t v = os.system->GetDosVersion();
        return (v & 0xFF) * 100 + ((v >> 8) & 0xFF);
    }
    case KW_ERRLINE:
        return g_run.errLine;
    default:
        // The keywords with an argument do not get here, as EvalIntegerOperand sends them to
        // KeywordValueOf.
        return 0;
    }
}

std::int32_t KeywordValueOf(int keyword, const char* argument) {
    // Counted even for LENGTH of a literal text, so no expression with these keywords is kept as a
    // program.
    ++g_stateReads;
    switch (keyword) {
    case KW_LENGTH: {
        int n = 0;
        while (argument[n])
            ++n;
        return n;
    }
    case KW_ISOPEN:
        return LookupWindowByTitle(argument) ? 1 : 0;
    default: {
        int attr = Os().files->GetFileAttributes(argument);
        // Any negative result becomes -1, and otherwise only the low seven bits are kept: 0xA1
        // gives 0x21.
        return attr < 0 ? -1 : (attr & 0x7F);
    }
    }
}

// Kept out of the operand's own frame: its buffer is needed only here.
[[gnu::noinline]] ScanResult KeywordWithArgument(int keyword, const char* text,
                                                 std::int32_t& value) {
    char argument[MAX_LINE + 1];
    ScanResult r = EvalStringExpression(text, argument);
    // After a failure value is left alone, and the caller returns the failure without using it.
    if (ScanOk(r)) value = KeywordValueOf(keyword, argument);
    return r;
}

} // namespace

std::string_view IntegerKeywordAt(const char* text) {
    // Only the beginning has to match, so YEARLY is read as YEAR.
    int keyword = IntKeywords().Match(text);
    return keyword < 0 ? std::string_view() : IntKeywords().Word(keyword);
}

// Tries a variable, then digits, then a keyword, after an optional minus. A name that
// ParseVariableRef accepts is therefore never looked up as a keyword. The offset returned counts
// from text, sign included.
IntResult EvalIntegerOperand(const char* text) {
    std::int32_t sign = 1;
    int start = 0;
    if (text[0] == '-') {
        sign = -1;
        ScanResult n = NextToken(text + 1);
        if (n == SCAN_END) return {ERR_PARAMETER};
        start = 1 + n;
    }
    const char* p = text + start;
    std::int32_t value = 0;
    ScanResult result = 0;

    VariableRef ref = ParseVariableRef(p);
    if (ref.kind) {
        // Without the element flag, array elements pass the same type check as named variables.
        std::int16_t base = static_cast<std::int16_t>(ref.kind & ~VAR_ELEMENT);
        // The missing bracket keeps its own status so that its own message can be shown; other bad
        // references become a parameter error.
        if (ref.result == ERR_MISSING_BRACKET) return {ERR_MISSING_BRACKET};
        if (!ScanOk(ref.result)) return {ERR_PARAMETER};
        if (base != VAR_INTEGER && base != VAR_LONG) return {ERR_PARAMETER};
        value = ReadNumber(ref.kind, ref.index);
        result = After(start, ref.result);
    } else if (*p >= '0' && *p <= '9') {
        // Unsigned arithmetic makes a number that is too long wrap instead of overflowing:
        // 4294967297 gives 1.
        std::uint32_t acc = 0;
        int i = 0;
        while (p[i] >= '0' && p[i] <= '9')
            acc = acc * 10u + static_cast<unsigned>(p[i++] - '0');
        value = static_cast<std::int32_t>(acc);
        result = After(start + i, NextToken(p + i));
    } else {
        int keyword = IntKeywords().Match(p);
        if (keyword < 0) return {ERR_PARAMETER};
        ScanResult next = NextToken(p);
        if (keyword == KW_LENGTH || keyword == KW_ISOPEN || keyword == KW_GETATTR) {
            if (next == SCAN_END) return {ERR_PARAMETER};
            // The argument is a string expression starting at the token after the keyword, so its
            // end is counted from there and shifted by both start and next.
            ScanResult r = KeywordWithArgument(keyword, p + next, value);
            if (!ScanOk(r)) return {r};
            result = After(start + next, r);
        } else {
            value = KeywordValue(keyword);
            result = After(start, next);
        }
    }
    // The product is formed in 64 bits because negating the smallest 32-bit value does not fit:
    // -2147483648 is read as digits that wrap to that value, and comes out as the same value
    // again.
    value = Wrap(static_cast<std::int64_t>(value) * sign);
    // The width is taken after the sign is applied: 32768 needs WIDTH_32, but -32768 fits
    // WIDTH_16.
    return {result, value, WidthOf(value)};
}

namespace {

// The operand at p as a step of a program: a constant when its evaluation read nothing, a
// named integer or long variable (with its sign) when it read that variable alone.
bool RecordOperand(const char* p, const IntResult& operand, std::uint32_t reads, char op,
                   IntProgram& program) {
    IntProgram::Step step;
    step.op = op;
    // The value already includes the sign, and a bracketed constant is folded: (2+3) becomes one
    // step of 5.
    if (reads == 0) {
        step.value = operand.value;
        program.steps.push_back(step);
        return true;
    }
    // A bracket with a single read may still hold more than the variable, as in (a+1), so it is
    // refused.
    if (reads != 1 || *p == '(') return false;
    if (*p == '-') {
        step.sign = -1;
        ScanResult n = NextToken(p + 1);
        if (n == SCAN_END) return false;
        p += 1 + n;
    }
    VariableRef ref = ParseVariableRef(p);
    if (ref.kind != VAR_INTEGER && ref.kind != VAR_LONG) return false;
    // The step keeps an address inside g_vars, so the index must be in range before it is taken.
    if (!ScanOk(ref.result) || !VariableInRange(ref.kind, ref.index)) return false;
    if (ref.kind == VAR_INTEGER)
        step.integer = &g_vars.integers[ref.index];
    else
        step.longValue = &g_vars.longs[ref.index];
    program.steps.push_back(step);
    return true;
}

// Goes through the text once, handing each operand with its following operator to the accumulator,
// which settles precedence. For 2+3*4 the sum becomes 2, the term 3 and then 12, and the last Take
// adds them to 14.
IntResult Evaluate(const char* text, IntProgram* program) {
    IntAccumulator acc;
    int pos = 0;

    for (;;) {
        while (text[pos] == ' ')
            ++pos;
        if (pos > MAX_LINE) return {ERR_PARAMETER};
        // Taken before the operand is evaluated, so that the difference counts the reads of this
        // operand alone.
        std::uint32_t reads = g_stateReads;
        IntResult operand;
        if (text[pos] == '(') {
            // The nested call ends past its closing bracket, so an operator found there carries on
            // this expression.
            operand = EvalIntegerExpression(text + pos + 1);
            if (!ScanOk(operand.result)) return operand;
            operand.result = After(pos + 1, operand.result);
        } else {
            operand = EvalIntegerOperand(text + pos);
            if (!ScanOk(operand.result)) return operand;
            operand.result = After(pos, operand.result);
        }
        if (operand.result != SCAN_END && operand.result > MAX_LINE) return {ERR_PARAMETER};

        char op = 0;
        if (operand.result != SCAN_END) {
            char c = text[operand.result];
            if (c == '+' || c == '-' || c == '*' || c == '/' || c == '%') op = c;
        }
        // One operand that cannot be kept stops the recording for good, but the evaluation goes on
        // and still gives its value.
        if (program && !program->impossible &&
            !RecordOperand(text + pos, operand, g_stateReads - reads, op, *program))
            program->impossible = true;
        if (StatusCode st = acc.Take(operand.value, op); st != STATUS_OK) return {st};

        if (op) {
            pos = operand.result + 1;
            continue;
        }

        IntResult out{0, acc.sum, WidthOf(acc.sum)};
        if (operand.result == SCAN_END) {
            out.result = SCAN_END;
        } else {
            char c = text[operand.result];
            // A comma or closing bracket is consumed and the end moves to the next token; at any
            // other character the end stays on it for the caller to judge.
            if (c == ',' || c == ')')
                out.result = After(operand.result + 1, NextToken(text + operand.result + 1));
            else
                out.result = operand.result;
        }
        // Reached only on success, so a program whose evaluation failed, for example by a division
        // by zero, stays incomplete.
        if (program) {
            program->result = out.result;
            program->complete = !program->impossible;
        }
        return out;
    }
}

} // namespace

IntResult EvalIntegerExpression(const char* text) {
    return Evaluate(text, nullptr);
}

IntResult EvalIntegerExpression(const char* text, IntProgram& program) {
    // Clears the steps and flags of an earlier recording, since Evaluate only appends steps and
    // never resets impossible.
    program = IntProgram{};
    return Evaluate(text, &program);
}

// Meaningful only for a complete program, because an impossible one still holds the steps recorded
// before the operand that spoiled it. Variables are read anew, so a division can fail in one run
// and succeed in the next.
IntResult IntProgram::Run() const {
    return RunProgram(*this);
}

} // namespace tavrin
