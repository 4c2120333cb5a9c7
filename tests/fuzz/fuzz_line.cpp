// One script line through the parser, fresh and through its plans, through both expression
// evaluators and the programs integer expressions record, and, when its handler works from its
// plan, through the handler as a script runs it. Every shortcut must give what the plain path
// gives in every state of the variables, and once the line's atoms are released and the
// variables cleared, the string table must be as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "interp/atoms.h"
#include "interp/expressions.h"
#include "interp/parsed_line.h"
#include "interp/variables.h"
#include "line_checks.h"
#include "line_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    // A line as the editor hands it over: no NUL, no line end, at most 255 characters.
    char text[MAX_LINE + 1];
    std::size_t length = 0;
    while (length < size && length < MAX_LINE && data[length] && data[length] != '\n') {
        text[length] = static_cast<char>(data[length]);
        ++length;
    }
    text[length] = 0;

    fuzz::StartLine(text);
    ReleaseStringVariables();
    ClearVariables();
    const int atomsBefore = Atoms().Used();

    if (fuzz::CheckRecords(text)) fuzz::CheckHandlers(text);
    fuzz::CheckIntegerPrograms(text);

    fuzz::FreshPlatform();
    fuzz::SetState(1);
    char out[MAX_LINE + 1];
    std::memset(out, 'x', sizeof out);
    if (ScanOk(EvalStringExpression(text, out)) && !std::memchr(out, 0, sizeof out))
        fuzz::Fail("a string result without its NUL");
    EvalIntegerOperand(text);

    ReleaseStringVariables();
    ClearVariables();
    if (Atoms().Used() != atomsBefore)
        fuzz::Fail("atoms left after [" + std::string(text) +
                   "]: " + std::to_string(Atoms().Used() - atomsBefore));
    return 0;
}
