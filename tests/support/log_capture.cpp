/*
 * Swaps in a log sink that stores lines under a mutex, and puts the former sink back on
 * destruction.
 */
#include "tests/support/log_capture.h"

namespace farmtest {

LogCapture::LogCapture() {
    // The sink holds this object's address and does not forward lines to the former sink.
    _previous = eng::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.push_back(line);
    });
}

// Overlapping captures must end in reverse order, or this restores a sink whose capture is gone.
LogCapture::~LogCapture() { eng::setLogSink(std::move(_previous)); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one.
size_t LogCapture::count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(_mutex);
    size_t n = 0;
    for (const auto& line : _lines) {
        if (line.find(text) != std::string::npos) ++n;
    }
    return n;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
}

}  // namespace farmtest
