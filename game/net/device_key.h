#pragma once

#include <string>

// The device key: 128 random bits made at the first start and kept in the
// stored settings. The server answers the account's login token and its own
// world only to the device that registered the account, so the key goes with
// every connect request. It is a secret: never logged.
class DeviceKey {
public:
    static constexpr const char kSettingKey[] = "device_key";
    static constexpr const char kHeaderName[] = "X-Device-Key";

    // The stored key (32 lower-case hexadecimal digits), made and stored first
    // when there is none or the stored text is not a key.
    static std::string get();
    // The request header line that carries it.
    static std::string headerLine();
};
