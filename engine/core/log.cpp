/*
 * Formats log lines and hands each to the installed sink or, without one, to standard error if its
 * level reaches the threshold. Both log() and trace() go through write(), which decides whether
 * anyone would see the line before paying for formatting. The sink is guarded by a mutex, while
 * the threshold and the sink flag are atomics read without it.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace eng {

namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

// Whether currentSink() holds one, readable without the mutex, so that a
// trace nobody sees costs neither the lock nor the formatting.
std::atomic<bool> sinkSet{false};

std::string formatLine(const char* format, va_list args) {
    // Measuring consumes a va_list, so the first pass works on a copy and leaves args for the
    // second.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error and an empty result both give an empty line.
    if (needed <= 0) return std::string();
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(needed));
}

std::atomic<LogLevel>& threshold() {
    // The environment is read once, on first use. setLogThreshold() passes through here too, so
    // its level replaces the one from the environment.
    static std::atomic<LogLevel> level{[] {
        const char* verbose = std::getenv("FARM_VERBOSE");
        const bool on = verbose && *verbose && std::strcmp(verbose, "0") != 0;
        return on ? LogLevel::Trace : LogLevel::Info;
    }()};
    return level;
}

void write(LogLevel level, const char* format, va_list args) {
    const bool printed = level >= threshold().load();
    if (!printed && !sinkSet.load()) return;
    const std::string line = formatLine(format, args);

    std::lock_guard<std::mutex> lock(sinkMutex());
    // Checked again under the lock, since the sink may have changed after sinkSet was read. The
    // sink runs with the mutex held, so it must not log or call setLogSink() itself.
    if (currentSink()) {
        currentSink()(line);
    } else if (printed) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out.push_back(static_cast<char>(c));
        } else {
            // Four characters such as "\x0a" plus the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    return out;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::Info, format, args);
    va_end(args);
}

void trace(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::Trace, format, args);
    va_end(args);
}

void setLogThreshold(LogLevel level) { threshold() = level; }

LogLevel logThreshold() { return threshold().load(); }

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    sinkSet = static_cast<bool>(currentSink());
    return previous;
}

}  // namespace eng
