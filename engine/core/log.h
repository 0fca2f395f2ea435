#pragma once

#include <functional>
#include <string>

namespace eng {

// Two levels: Info, the game's own lines, printed by default; Trace, the
// step-by-step detail (each touch, each object, each tutorial message) a
// developer asks for when following a flow, printed only at the Trace
// threshold. The threshold filters standard error only: a sink set with
// setLogSink() sees every line of every level, so tests capture traces too.
enum class LogLevel { Trace, Info };

// printf-style log, one line per call, at Info. The texts are part of the
// game's behaviour, so tests capture them through setLogSink().
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same at Trace. Not even formatted when nothing would see it.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The lowest level printed to standard error. Info, unless the environment
// variable FARM_VERBOSE is set to anything but "" or "0" (for tests and
// tools without a --verbose switch).
void setLogThreshold(LogLevel level);
LogLevel logThreshold();

// Text from outside data made safe to log: control and non-ASCII bytes
// shown escaped ("\x0a"), so it stays on one line and cannot fake another.
std::string printable(const std::string& text);

using LogSink = std::function<void(const std::string& line)>;

// Replaces where lines go; an empty sink restores standard error. Returns the
// previous sink. Safe to call while other threads log.
LogSink setLogSink(LogSink sink);

}  // namespace eng
