#pragma once

#include <string>

#include "engine/io/PlistValue.h"

namespace engine {

// Reads an XML property list: dict, array, string, integer, real, true and
// false (date and data are kept as their text). A broken document yields a
// none value and one log line naming the source and the fault.
PlistValue parsePlist(const std::string& text, const std::string& sourceName = "<text>");

// Resolves the name through FileUtils' search paths, then parses the file.
// A missing file yields a none value and one log line.
PlistValue parsePlistFile(const std::string& filename);

} // namespace engine
