// Loading a script file into the editor, as the batch start does.
#pragma once
#include <string>

namespace tavrin {

inline constexpr long MAX_SCRIPT_BYTES = 32767;

// The batch start's name rule: when none of the last five characters is a dot, ".TVR" is added.
std::string WithDefaultExtension(const std::string& name);

enum class ScriptRead { Ok, OpenFailed, TooLarge, ReadFailed };

// Reads a whole script file of at most 32767 bytes into text. The script title takes the name
// once the size is known to fit.
ScriptRead ReadScriptFile(const std::string& name, std::string& text, int& dosError);

// The start-up message for a failed read of name: "Error 2 opening NAME.TVR." and the others.
std::string ScriptReadMessage(ScriptRead result, const std::string& name, int dosError);

// Opens name, reads it into the editor with the caption "Tavrin - NAME" (upper case) and sets
// the script title. On failure shows the start-up message box and returns false.
bool LoadBatchScript(const std::string& name);

} // namespace tavrin
