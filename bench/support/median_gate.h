#pragma once

// A benchmark gate: a median that must stay within a limit. Either the cost
// of the game's code as a multiple of a plain reference doing the same job,
// or the time of one run of it in milliseconds.
//
// Each iteration of the gate's benchmark keeps one sample (for a ratio, the
// reference runs, then the code under test, and the pair's ratio is kept);
// the gate takes the median of every sample of every repetition. Times are
// read from the thread's CPU clock, so another process taking the core for a
// while moves none of them, and a pause that still lands on one sample moves
// the median little.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace benchgate {

class MedianGate {
public:
    // what names the figure in the report, e.g. "static data load / parse";
    // unit follows the figures ("" for a ratio, " ms" for a time).
    MedianGate(std::string what, double limit, std::string unit = "")
        : _what(std::move(what)), _limit(limit), _unit(std::move(unit)) {}

    // The body of a ratio benchmark: times reference, then measured, once
    // per iteration. Sets the counter "ratio" to this repetition's median.
    void measure(benchmark::State& state, const std::function<void()>& reference,
                 const std::function<void()>& measured);
    // The body of a time benchmark: times measured once per iteration, in
    // milliseconds. Sets the counter "median_ms" to this repetition's median.
    void measureTime(benchmark::State& state, const std::function<void()>& measured);

    // The median over every sample so far; 0 when there was none.
    double median() const;

    // Prints "<what>: <median> (limit <limit>)" and returns the exit code of
    // the program: 0 within the limit or when the gate's benchmark was
    // filtered out, 1 over it.
    int report() const;

private:
    std::string _what;
    double _limit;
    std::string _unit;
    std::vector<double> _samples;
};

// Runs the benchmarks the command line selects, then the gate's report.
int runAndReport(int argc, char** argv, const MedianGate& gate);

}  // namespace benchgate
