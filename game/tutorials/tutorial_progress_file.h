#pragma once

#include <string>

#include <rapidjson/document.h>

// "tutorialProgress.txt" in the writable folder: one JSON object with a
// member per tutorial key ever started, each an object beginning with
// "step". The tutorials keep the document in memory and it is written whole.
namespace tutorial_progress_file {

constexpr const char kFileName[] = "tutorialProgress.txt";

std::string fullPath();
bool exists();
// Parses the file into the document. False, logged, when the file is
// missing, does not parse or holds anything but an object at the top: the
// caller then starts a new one.
bool read(rapidjson::Document* document);
// Writes the document compact, through a temporary file renamed over the
// old one. False when its top level is no object (nothing is written) or
// the write failed.
bool write(const rapidjson::Document& document);

// The member's integer; 0 when it is missing or no integer.
int readInt(const rapidjson::Value& object, const char* member);
// True only when the member is the JSON value true.
bool readTrue(const rapidjson::Value& object, const char* member);
// Overwrites the member when it is there; a member the file lacks is never
// added back.
void overwriteInt(rapidjson::Value& object, const char* member, int value);
void overwriteBool(rapidjson::Value& object, const char* member, bool value);

}  // namespace tutorial_progress_file
