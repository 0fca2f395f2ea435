/*
 * Checks the shape of ids that clients send and makes random texts. The checks are plain scans
 * over ASCII bytes and look nothing up, so an id that passes may still name nothing. The random
 * texts go through fromAlphabet, which turns bytes from OpenSSL's RAND_bytes into symbols; when
 * that source fails, an exception reaches the caller and no text is made.
 */
#include "server/src/ids.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace farmsrv {
namespace {

bool isAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Throws when the source fails, so no caller builds a token from the zeros the vector starts with.
std::vector<unsigned char> randomBytes(size_t n) {
    std::vector<unsigned char> bytes(n);
    if (RAND_bytes(bytes.data(), static_cast<int>(n)) != 1) {
        throw std::runtime_error("the system random source failed");
    }
    return bytes;
}

std::string fromAlphabet(const char* alphabet, size_t alphabetSize, size_t length) {
    std::string out;
    out.reserve(length);
    while (out.size() < length) {
        for (unsigned char b : randomBytes(length)) {
            // Rejecting the top of the byte range keeps every symbol equally likely.
            const unsigned limit = 256 - 256 % alphabetSize;
            // With 62 symbols the limit is 248, so bytes 248 to 255 are dropped and the outer loop
            // draws another batch; the size check stops that batch from overfilling the text. With
            // 64 symbols no byte is dropped.
            if (b < limit && out.size() < length) {
                out.push_back(alphabet[b % alphabetSize]);
            }
        }
    }
    return out;
}

}  // namespace

bool isAccountId(const std::string& id) {
    // Each half is a 64-bit number in base 62: 1 to 11 digits.
    const size_t dash = id.find('-');
    if (dash == std::string::npos || dash < 1 || dash > 11 || id.size() - dash - 1 < 1 ||
        id.size() - dash - 1 > 11) {
        return false;
    }
    for (size_t i = 0; i < id.size(); ++i) {
        // Only the first dash is skipped, so a second one fails as a non-alphanumeric character.
        if (i != dash && !isAlnum(id[i])) {
            return false;
        }
    }
    return true;
}

bool isOpaqueId(const std::string& id) {
    if (id.empty() || id.size() > 160) {
        return false;
    }
    for (char c : id) {
        if (!isAlnum(c) && c != '-' && c != '_' && c != '.' && c != ',') {
            return false;
        }
    }
    return true;
}

bool isGuildId(const std::string& id) {
    if (id.empty() || id.size() > 64) {
        return false;
    }
    for (char c : id) {
        if (!isAlnum(c) && c != '-') {
            return false;
        }
    }
    return true;
}

std::string randomToken() {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    return fromAlphabet(kAlphabet, 64, 32);
}

bool sameSecret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string randomBase62(size_t length) {
    static const char kAlphabet[] =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    return fromAlphabet(kAlphabet, 62, length);
}

}  // namespace farmsrv
