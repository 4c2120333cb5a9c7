// Checks a script without running it: every line is read by the interpreter's own parser and
// tables, as the run loop would read it, and what would surely fail or mislead is reported.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tavrin {

enum class CheckSeverity { Error, Warning };

struct CheckFinding {
    int line = 0; // 1-based, as the run loop numbers lines
    CheckSeverity severity = CheckSeverity::Error;
    std::string code; // a short fixed name, such as no-label
    std::string text; // code page 1252
};

// What a CALL of a literal name would find.
enum class CallTarget { Found, Missing, TooLarge };
using CallLookup = std::function<CallTarget(const std::string& name)>;

// Checks the script that the editor holds, in line order. The interpreter's run state is reset
// first and left reset: a check runs nothing and nothing it parses outlives it.
std::vector<CheckFinding> CheckScript(const CallLookup& lookup);

} // namespace tavrin
