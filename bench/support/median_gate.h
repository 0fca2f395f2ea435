#pragma once

// A benchmark gate: a median that must stay within a limit, the cost of the
// game's code as a multiple of a plain reference doing the same job, both
// timed in the same run. An absolute time is a figure printed beside the
// gates, never a gate: on a shared machine it measures the machine.
//
// Each iteration of the gate's benchmark keeps one sample (for a ratio, the
// reference runs, then the code under test, and the pair's ratio is kept);
// the gate takes the median of every sample of every repetition. Times are
// read from the thread's CPU clock, so another process taking the core for a
// while moves none of them, and a pause that still lands on one sample moves
// the median little.

#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace benchgate {

// What a program's gates have in common: a figure printed beside its limit.
class Gate {
public:
    virtual ~Gate() = default;
    // Prints "<what>: <figure> (limit <limit>)" and returns the exit code of
    // the program: 0 within the limit or when the gate's benchmarks were
    // filtered out, 1 over it.
    virtual int report() const = 0;
};

class MedianGate : public Gate {
public:
    // what names the figure in the report, e.g. "static data load / parse".
    MedianGate(std::string what, double limit) : _what(std::move(what)), _limit(limit) {}
    // A figure without a limit, e.g. a time in " ms": reported as
    // "<what>: <figure><unit> (printed)", it never fails the program.
    static MedianGate printed(std::string what, std::string unit) {
        MedianGate figure(std::move(what), 0.0);
        figure._unit = std::move(unit);
        figure._gates = false;
        return figure;
    }

    // The body of a ratio benchmark: times reference, then measured, once
    // per iteration. Sets the counter "ratio" to this repetition's median.
    void measure(benchmark::State& state, const std::function<void()>& reference,
                 const std::function<void()>& measured);
    // The same, with prepare run untimed before each pair: a cold start for
    // both sides (a fresh manager, emptied records), so that neither times
    // the clearing of the iteration before.
    void measure(benchmark::State& state, const std::function<void()>& prepare,
                 const std::function<void()>& reference, const std::function<void()>& measured);
    // The body of a ratio benchmark whose figures are not this thread's
    // time (another process's CPU time, a peak memory): each call returns
    // its own figure, reference first, once per iteration. A reference
    // figure of 0 or less keeps no sample.
    void measureFigures(benchmark::State& state, const std::function<double()>& reference,
                        const std::function<double()>& measured);
    // The body of a ratio benchmark whose two sides cannot run in one
    // function call but can take turns (two scenes' frames on the one
    // director): each iteration runs a block of `block` reference calls,
    // then as many measured calls, each call timed alone, and keeps the ratio
    // of the two blocks' medians. Short blocks in turn see the same load on
    // the machine, and a block's median leaves out its first call, which
    // finds the caches holding the other side. Sets the counter "ratio";
    // returns every block's median call in milliseconds, for printed figures.
    struct BlockMedians {
        std::vector<double> reference;
        std::vector<double> measured;
    };
    BlockMedians measureInTurns(benchmark::State& state, int block,
                                const std::function<void()>& reference,
                                const std::function<void()>& measured);
    // The body of a time benchmark: times measured once per iteration, in
    // milliseconds. Sets the counter "median_ms" to this repetition's median.
    // For a printed figure, or the parts of a MedianRatioGate.
    void measureTime(benchmark::State& state, const std::function<void()>& measured);

    // Keeps figures measured elsewhere, such as those a ratio benchmark's
    // sides returned, one per iteration, for a printed figure; sets the
    // counter to this repetition's median.
    void keepFigures(benchmark::State& state, const char* counter, std::vector<double> figures) {
        keep(state, counter, std::move(figures));
    }

    // The median over every sample so far; 0 when there was none.
    double median() const;
    bool hasSamples() const { return !_samples.empty(); }

    int report() const override;

private:
    void keep(benchmark::State& state, const char* counter, std::vector<double> repetition);

    std::string _what;
    double _limit;
    std::string _unit;
    bool _gates = true;
    std::vector<double> _samples;
};

// The ratio of two time gates' medians, for a reference that cannot run
// beside the measured code in one iteration (an empty scene's frame and the
// game's frame both need the one director): each is timed by a benchmark of
// its own, and the figure is the measured median over the reference median.
class MedianRatioGate : public Gate {
public:
    MedianRatioGate(std::string what, double limit, const MedianGate& measured,
                    const MedianGate& reference)
        : _what(std::move(what)), _limit(limit), _measured(measured), _reference(reference) {}

    int report() const override;

private:
    std::string _what;
    double _limit;
    const MedianGate& _measured;
    const MedianGate& _reference;
};

// Runs the benchmarks the command line selects, then each gate's report;
// non-zero when any gate is over its limit.
int runAndReport(int argc, char** argv, const Gate& gate);
int runAndReport(int argc, char** argv, std::initializer_list<const Gate*> gates);

}  // namespace benchgate
