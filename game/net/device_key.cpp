/*
 * Reads the device key from the stored settings and replaces it with a fresh random one when the
 * text fails isKey. headerLine goes through get, so asking for the header can itself make and
 * store the key.
 */
#include "game/net/device_key.h"

#include <random>

#include "engine/core/log.h"
#include "engine/resources/user_default.h"

namespace {

constexpr size_t kKeyDigits = 32;

// Upper-case digits fail too, as makeKey never writes them.
bool isKey(const std::string& text) {
    if (text.size() != kKeyDigits) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string makeKey() {
    // The system's random source, not a seeded engine: the key is a credential.
    std::random_device source;
    static const char kHex[] = "0123456789abcdef";
    std::string key;
    while (key.size() < kKeyDigits) {
        unsigned int bits = source();
        // A 32-bit draw gives eight digits, lowest four bits first, so four draws fill the key.
        for (int i = 0; i < 8 && key.size() < kKeyDigits; ++i, bits >>= 4) {
            key.push_back(kHex[bits & 15u]);
        }
    }
    return key;
}

}  // namespace

std::string DeviceKey::get() {
    eng::UserDefault* settings = eng::UserDefault::getInstance();
    std::string key = settings->getStringForKey(kSettingKey, "");
    if (!isKey(key)) {
        if (!key.empty()) eng::log("Stored device key is malformed; a new one is made");
        key = makeKey();
        settings->setStringForKey(kSettingKey, key);
    }
    return key;
}

std::string DeviceKey::headerLine() { return std::string(kHeaderName) + ": " + get(); }
