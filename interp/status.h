// Status codes, scan results and parameter kinds shared by the parser and every handler.
#pragma once
#include <cstdint>

namespace tavrin {

using StatusCode = std::int16_t;
using ScanResult = std::int16_t;

// Says that the text is used up, in place of an offset. Adding a base to it gives a value above
// SCAN_LAST_OK, which reads as a failure, so test for it before doing arithmetic on a result.
inline constexpr ScanResult SCAN_END = 256;
// Results above this are failure statuses.
inline constexpr ScanResult SCAN_LAST_OK = 256;

// This lies above SCAN_LAST_OK, so ScanOk(STATUS_OK) is false. Compare statuses by value and keep
// ScanOk for scan results.
inline constexpr StatusCode STATUS_OK = 384;
inline constexpr StatusCode STATUS_SKIP = 128;
inline constexpr StatusCode STATUS_ASSIGNED = 8192;
inline constexpr StatusCode STATUS_BREAK = 50;
inline constexpr StatusCode STATUS_FATAL = 999;

inline constexpr StatusCode ERR_UNKNOWN_COMMAND = -1;
// The codes from here to ERR_NO_WINDOW_HANDLE fall inside the range of valid offsets: ScanOk(104)
// is true. A function that returns a ScanResult must not use them to report a failure.
inline constexpr StatusCode ERR_MISSING_PARAMETER = 1;
inline constexpr StatusCode ERR_INVALID_PARAMETER = 2;
inline constexpr StatusCode ERR_EXPECTED_EQUAL = 3;
inline constexpr StatusCode ERR_EMPTY_STRING = 4;
inline constexpr StatusCode ERR_NO_SUCH_LABEL = 5;
inline constexpr StatusCode ERR_COMMAND_FAILED = 6;
inline constexpr StatusCode ERR_MISMATCHED_OPERANDS = 7;
inline constexpr StatusCode ERR_STRING_STORAGE = 100;
inline constexpr StatusCode ERR_NO_WINDOW_TITLE = 101;
inline constexpr StatusCode ERR_NO_SUCH_MENU = 102;
inline constexpr StatusCode ERR_COMMAND_UNAVAILABLE = 103;
inline constexpr StatusCode ERR_INVALID_EQUATION = 104;
inline constexpr StatusCode ERR_NO_WINDOW_HANDLE = 105;
// From here on the codes exceed SCAN_LAST_OK, so they can travel as a ScanResult and be handed on
// unchanged as a StatusCode.
inline constexpr StatusCode ERR_PARAMETER = 512;
inline constexpr StatusCode ERR_DIVIDE_BY_ZERO = 514;
inline constexpr StatusCode ERR_REMAINDER_BY_ZERO = 515;
inline constexpr StatusCode ERR_OVERFLOW = 516;
inline constexpr StatusCode ERR_OUT_OF_MEMORY = 517;
inline constexpr StatusCode ERR_MISSING_BRACKET = 518;
inline constexpr StatusCode ERR_DOS = 520;
inline constexpr StatusCode ERR_FILE_TOO_LARGE = 521;
inline constexpr StatusCode ERR_FOR_NESTING = 522;
inline constexpr StatusCode ERR_NEXT_WITHOUT_FOR = 523;
inline constexpr StatusCode ERR_BREAK_WITHOUT_NEXT = 524;
inline constexpr StatusCode ERR_BREAK_WITHOUT_FOR = 525;
inline constexpr StatusCode ERR_INVALID_KEY_OPTION = 526;
inline constexpr StatusCode ERR_NO_BUFFER_MEMORY = 527;
inline constexpr StatusCode ERR_CREATE_WINDOW = 528;
inline constexpr StatusCode ERR_NOT_BITMAP = 529;
inline constexpr StatusCode ERR_DDE = 530;
inline constexpr StatusCode ERR_NETWORK = 531;
inline constexpr StatusCode ERR_NOT_MDI = 532;

// Parameter kinds.
inline constexpr std::int16_t PARAM_INTEGER = 1;
inline constexpr std::int16_t PARAM_STRING = 2;
inline constexpr std::int16_t PARAM_HANDLE = 3;
inline constexpr std::int16_t PARAM_LONG = 4;
inline constexpr std::int16_t PARAM_WORD = 5;

// Variable kinds.
inline constexpr std::int16_t VAR_INTEGER = 1;
inline constexpr std::int16_t VAR_STRING = 2;
inline constexpr std::int16_t VAR_HANDLE = 3;
inline constexpr std::int16_t VAR_LONG = 4;
// A flag joined to one of the four kinds above: an element of the string array is 0x4002. Mask it
// off to get the base kind.
inline constexpr std::int16_t VAR_ELEMENT = 0x4000;
inline constexpr std::int16_t VAR_NONE = 1024;

// Width flags of integer results.
inline constexpr int WIDTH_16 = 128;
inline constexpr int WIDTH_32 = 129;

// Both ends count as success: 0 is a valid offset and 256 is SCAN_END, while -1 and 512 fail.
inline constexpr bool ScanOk(int result) {
    return result >= 0 && result <= SCAN_LAST_OK;
}

} // namespace tavrin
