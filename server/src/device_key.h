// The device key: a random 128-bit secret that the client makes at its first
// start and sends with its registration and with every request that answers
// the account's login token or its own world. The server keeps only its hash.
#pragma once

#include <string>

namespace farmsrv {

// The request header that carries the key.
constexpr const char* kDeviceKeyHeader = "X-Device-Key";

// 32 hexadecimal digits.
bool isDeviceKey(const std::string& key);

// The SHA-256 of the key as 64 lower-case hexadecimal digits.
std::string deviceKeyHash(const std::string& key);

}  // namespace farmsrv
