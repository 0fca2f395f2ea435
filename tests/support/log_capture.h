#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace farmtest {

// Collects every log line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // True when some line contains the given text.
    bool contains(const std::string& text) const;
    size_t count(const std::string& text) const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    eng::LogSink _previous;
};

}  // namespace farmtest
