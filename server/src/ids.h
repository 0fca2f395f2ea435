// Shapes of the ids that arrive from clients, and the random texts the server makes.
#pragma once

#include <string>

namespace farmsrv {

// An account id: the base-62 text of a time-based id, two halves of 1 to 11
// letters or digits joined by one "-". Letters, digits and "-" only, so it can stand in topic
// names, URLs and the broker's access patterns; never "_", which keeps it apart from the built-in
// character's id.
bool isAccountId(const std::string& id);

// Any other client-made id (objects, jobs, orders, missions, obstacle names):
// letters, digits and "-", "_", ".", ",", at most 160 bytes. The server treats
// them as opaque but refuses anything that could break a topic, URL or log line.
bool isOpaqueId(const std::string& id);

// A guild id: letters, digits and "-".
bool isGuildId(const std::string& id);

// 32 characters of the URL-safe alphabet (letters, digits, "-", "_") from the
// system's random source; used for login tokens, which go unencoded into URLs.
std::string randomToken();

// Whether two secrets (tokens, key hashes) are equal, in a time that does not
// depend on where they differ.
bool sameSecret(const std::string& a, const std::string& b);

// Letters and digits only; used for ids the server makes itself.
std::string randomBase62(size_t length);

}  // namespace farmsrv
