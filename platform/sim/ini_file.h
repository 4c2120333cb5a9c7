// Profile (INI) files read and written with Windows' rules: sections and keys matched without
// regard to case, blanks around keys and values ignored, a missing file or key gives the default.
#pragma once
#include <optional>
#include <string>

namespace tavrin::sim {

std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key, const std::string& defaultText);

// A missing value deletes the key; a missing key deletes the whole section. The file's folder
// must exist, and a read-only file is not rewritten.
bool WriteProfileString(const std::string& path, const std::string& section,
                        const std::optional<std::string>& key,
                        const std::optional<std::string>& value);

} // namespace tavrin::sim
