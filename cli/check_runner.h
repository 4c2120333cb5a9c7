// tavrin-run --check: reports what each script would surely fail on or be misread in, without
// running any of it.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tavrin::cli {

// The host file a script name stands for, or empty.
using HostLookup = std::function<std::string(const std::string& name)>;

// Checks each script in turn; 0 when none has an error, 1 when one has, 3 when one cannot be
// loaded.
int CheckScripts(const std::vector<std::string>& names, bool json, const HostLookup& host);

} // namespace tavrin::cli
