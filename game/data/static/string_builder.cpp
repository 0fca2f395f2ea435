/*
 * Gathers bytes in one heap buffer that the builder owns. The append overloads reduce their
 * argument to a run of bytes for appendBytes, which copies it when it fits and otherwise turns to
 * appendGrowing, where the new capacity is chosen and resize moves the contents. Each append
 * returns the builder, so calls can be chained.
 */
#include "game/data/static/string_builder.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "engine/core/log.h"

namespace {
constexpr int kDefaultCapacity = 16;
}

StringBuilder::StringBuilder(int n) : _capacity(n > 0 ? n : kDefaultCapacity) {
    _data = new char[_capacity];
}

StringBuilder::~StringBuilder() { delete[] _data; }

void StringBuilder::resize(int n) {
    if (n <= _size) n = _size + 1;
    // The new block is allocated before the old one is released, so a failed allocation leaves the
    // builder as it was.
    char* data = new char[n];
    std::memcpy(data, _data, _size);
    delete[] _data;
    _data = data;
    _capacity = n;
}

void StringBuilder::appendGrowing(const char* bytes, int len) {
    if (len <= 0) return;
    // The byte-wise rule (double as soon as the buffer is full) ends at the
    // smallest doubling that leaves a free byte; compute it at once.
    long long needed = static_cast<long long>(_size) + len;
    // With a capacity of 16, 10 bytes used and 30 to add, 40 are needed: 16 doubles to 32, then to
    // 64. The sum and the doubling are 64-bit, so neither wraps before the limit is tested.
    if (needed >= _capacity) {
        long long capacity = _capacity;
        while (capacity <= needed) capacity *= 2;
        if (capacity > std::numeric_limits<int>::max()) {
            eng::log("StringBuilder: %d more bytes would exceed the largest buffer; dropped", len);
            return;
        }
        resize(static_cast<int>(capacity));
    }
    std::memcpy(_data + _size, bytes, len);
    _size += len;
}

StringBuilder* StringBuilder::append(const char* text) {
    if (text) appendBytes(text, static_cast<int>(std::strlen(text)));
    return this;
}

StringBuilder* StringBuilder::append(const std::string& text) { return append(text.c_str()); }

StringBuilder* StringBuilder::append(const StringBuilder* other) {
    // Copied out first: appending a builder to itself may move its buffer.
    if (other == this) {
        std::string copy(_data, _size);
        appendBytes(copy.data(), static_cast<int>(copy.size()));
    } else if (other) {
        appendBytes(other->_data, other->_size);
    }
    return this;
}

StringBuilder* StringBuilder::append(int value) { return append(static_cast<long long>(value)); }

StringBuilder* StringBuilder::append(long value) { return append(static_cast<long long>(value)); }

StringBuilder* StringBuilder::append(long long value) {
    // The longest 64-bit value takes 20 characters, so to_chars has room for any value and its
    // error code needs no test.
    char text[24];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    appendBytes(text, static_cast<int>(end - text));
    return this;
}

StringBuilder* StringBuilder::append(unsigned long long value) {
    char text[24];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    appendBytes(text, static_cast<int>(end - text));
    return this;
}
