#pragma once

#include <cstring>
#include <string>

// A growable byte buffer in which request URLs, request bodies, action JSON
// and broker texts are assembled piece by piece without repeated string
// copies. The bytes are never zero-terminated: read them as
// (getData(), getSize()), and log them with "%.*s".
//
// After every append at least one byte of the buffer is free; the buffer
// doubles whenever it fills and never shrinks.
class StringBuilder {
public:
    // A buffer of n bytes; 16 when n is 0 or negative.
    explicit StringBuilder(int n);
    ~StringBuilder();
    StringBuilder(const StringBuilder&) = delete;
    StringBuilder& operator=(const StringBuilder&) = delete;

    // Up to the terminating zero; null appends nothing.
    StringBuilder* append(const char* text);
    // Up to the string's first zero byte.
    StringBuilder* append(const std::string& text);
    // Exactly len bytes (none when len is not positive).
    StringBuilder* append(const char* bytes, int len) {
        if (bytes) appendBytes(bytes, len);
        return this;
    }
    StringBuilder* append(const StringBuilder* other);
    // Decimal text: a leading "-" for negative values, no leading zeros.
    StringBuilder* append(int value);
    StringBuilder* append(long value);
    StringBuilder* append(long long value);
    StringBuilder* append(unsigned long long value);

    // A buffer of n bytes holding the same contents. A size that would not
    // keep every byte written plus the free byte is raised to size + 1.
    void resize(int n);
    // Forgets the contents; the buffer is kept for reuse.
    void clear() { _size = 0; }

    const char* getData() const { return _data; }
    int getSize() const { return _size; }
    int getCapacity() const { return _capacity; }

private:
    // Most appends are a few bytes into a buffer with room for them: copied
    // here, inline; only the growth goes out of line.
    void appendBytes(const char* bytes, int len) {
        if (len > 0 && len < _capacity - _size) {
            std::memcpy(_data + _size, bytes, static_cast<size_t>(len));
            _size += len;
            return;
        }
        appendGrowing(bytes, len);
    }
    void appendGrowing(const char* bytes, int len);

    char* _data;
    int _capacity;
    int _size = 0;
};
