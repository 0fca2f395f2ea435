#pragma once

#include <string>

#include "engine/core/value.h"

namespace eng {

// Reads XML property lists, the format of sprite sheets and particle files:
// <plist><dict> ... </dict></plist> with dict, array, string, integer, real,
// true and false values (date and data are kept as their text).
//
// False with `error` set when the text is not a property list whose root is
// a dictionary; `out` is then left empty.
bool parsePlist(const std::string& xml, ValueMap* out, std::string* error);

// Reads the file by resource name or full path; false (logged) when it is
// missing or malformed.
bool readPlistFile(const std::string& path, ValueMap* out);

}  // namespace eng
