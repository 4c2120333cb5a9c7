// The token scanners shared by the parser and the evaluators.
#pragma once
#include "interp/status.h"

namespace tavrin {

bool IsDelimiter(char c);
ScanResult NextToken(const char* text);
ScanResult SkipBlanks(const char* text);
ScanResult FindEqualSign(const char* text);

} // namespace tavrin
