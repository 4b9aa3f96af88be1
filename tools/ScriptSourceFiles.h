#pragma once
// Reading script sources from disk, shared by kovra-tool compile and check.

#include <string>

namespace kovra::tool {

/// Reads the script source file at `path` into `text`; false when it is no readable file or
/// too large to be a script.
bool ReadScriptSource(const std::string& path, std::string& text);

/// For an include that could not be read: "; did you mean 'NAME'?" naming the script source
/// (.kvh or .kvs) beside it whose name is nearest, or empty when none is near.
std::string NearestScriptSource(const std::string& path);

}  // namespace kovra::tool
