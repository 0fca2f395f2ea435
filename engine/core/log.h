#pragma once

#include <functional>
#include <string>

namespace eng {

// printf-style log, one line per call, no levels. The texts are part of the
// game's behaviour, so tests capture them through setLogSink().
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Text from outside data made safe to log: control and non-ASCII bytes
// shown escaped ("\x0a"), so it stays on one line and cannot fake another.
std::string printable(const std::string& text);

using LogSink = std::function<void(const std::string& line)>;

// Replaces where lines go; an empty sink restores standard error. Returns the
// previous sink. Safe to call while other threads log.
LogSink setLogSink(LogSink sink);

}  // namespace eng
