/*
 * Checks the form of a key and hashes it. Both letter cases pass the check, but the hash covers
 * the characters as given, so "AB..." and "ab..." give different hashes.
 */
#include "server/src/device_key.h"

#include <openssl/evp.h>

#include <cctype>
#include <stdexcept>

namespace farmsrv {

bool isDeviceKey(const std::string& key) {
    if (key.size() != 32) {
        return false;
    }
    for (char c : key) {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

std::string deviceKeyHash(const std::string& key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(key.data(), key.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xAF becomes "af".
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 15]);
    }
    return out;
}

}  // namespace farmsrv
