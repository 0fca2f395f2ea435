#pragma once

#include <cstdint>
#include <string>

// What the guild chat's rows show of a member and of a time.

// "5s ago", "3m ago", "2h ago", "2day ago", "1month ago": the time since
// createdMs (server milliseconds) by the server clock; a time still to come
// reads "0s ago". The words are fixed, not language texts.
std::string elapsedTimeText(int64_t createdMs, int64_t nowMs);

// The member's name as the guild knows it; the name the command carried
// when the guild does not know the member (a newcomer since the guild
// data came).
std::string memberNameOf(const std::string& userId, const std::string& carriedName);
