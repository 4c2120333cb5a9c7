// How the file and settings commands read their parameters, and the place (drive and directory)
// that COPY and REN change while they run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "interp/parsed_line.h"

namespace tavrin {

// Buffer sizes of the texts, less the NUL.
inline constexpr std::size_t NAME_TEXT = 254;
inline constexpr std::size_t ATTR_TEXT = 127;

bool IsTextParameter(const ParsedLine& line, int i);
// A number, of 16 or 32 bits.
inline bool IsNumberParameter(const ParsedLine& line, int i) {
    return line.kind[i] == PARAM_INTEGER || line.kind[i] == PARAM_LONG;
}

// The text of parameter i, a string parameter or a bare word, cut to max characters. A string
// parameter gives the text as it was evaluated, in its own letter case (the string table would
// give back the first spelling of an equal text). Returns STATUS_OK, ERR_INVALID_PARAMETER for
// another kind, ERR_EMPTY_STRING for an empty string parameter, or STATUS_FATAL for a bare word
// whose text cannot be read.
StatusCode ReadTextParameter(const ParsedLine& line, int i, std::size_t max, std::string& text);

// The array element that integer parameter i names, reduced as array references are (-1 is
// element 999), so that no index can leave the array. False when it is no integer parameter
// (a long is refused).
bool ReadIndexParameter(const ParsedLine& line, int i, std::int16_t& index);

// A path's directory part: everything up to and including its last backslash, slash or colon.
std::string DirectoryPart(const std::string& path);

// dir and name joined with one backslash ("C:\" and "X" give "C:\X").
std::string JoinPath(const std::string& dir, const std::string& name);

// Drive number (1 = A) of a path that begins with a letter and a colon, else 0.
int DriveOf(const std::string& path);

// The current drive and directory when it was made, made current again when it goes, so that
// every return of a command puts them back.
class SavedPlace {
  public:
    SavedPlace();
    ~SavedPlace();
    SavedPlace(const SavedPlace&) = delete;
    SavedPlace& operator=(const SavedPlace&) = delete;

  private:
    std::string place_;
};

} // namespace tavrin
