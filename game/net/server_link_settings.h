#pragma once

#include <string>

class StringBuilder;

// Where the game server is and which protocol version the client speaks.

// The base URL of the game server, ending where the project word follows
// (for example "http://127.0.0.1:8080/"). A setting with no default: the
// desktop host or the test sets it before the first request.
extern std::string serverDomain;

// The project word that starts every server path.
constexpr const char serverSubName[] = "brackenly";

// The protocol version, in every server path.
constexpr int versionCode = 1;

// Appends serverDomain + serverSubName + "_" + versionCode, the prefix of
// every HTTP URL the client builds.
void appendServerPathPrefix(StringBuilder* out);
