/*
 * Turns benchmark iterations into samples and the samples into an exit status. Each measuring
 * method gathers the values of one repetition and passes them to keep, which sets the counter from
 * that repetition alone and adds the values to the gate's own. Reports are made after all
 * benchmarks have run, from the medians of everything gathered, so the gates must outlive the run.
 */
#include "bench/support/median_gate.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

namespace benchgate {

namespace {

// Counts only the calling thread's CPU time: sleeping and work handed to other threads do not show
// in it.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Takes a copy because nth_element reorders the values. An even count gives the upper of the two
// middle values, not their mean: 1, 2, 3, 4 gives 3.
double medianOf(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<long>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

int printFigure(const std::string& what, double figure, double limit, const std::string& unit) {
    // The unrounded figure is compared and a figure equal to the limit passes, so 2.004 against
    // 2.0 prints as 2.00 and is still over.
    const bool within = figure <= limit;
    std::printf("%s: %.2f%s (limit %.1f%s)%s\n", what.c_str(), figure, unit.c_str(), limit,
                unit.c_str(), within ? "" : " OVER THE LIMIT");
    return within ? 0 : 1;
}

}  // namespace

void MedianGate::keep(benchmark::State& state, const char* counter,
                      std::vector<double> repetition) {
    // Copied before the next line moves the vector away; in the other order nothing would be
    // added.
    _samples.insert(_samples.end(), repetition.begin(), repetition.end());
    state.counters[counter] = medianOf(std::move(repetition));
}

void MedianGate::measure(benchmark::State& state, const std::function<void()>& reference,
                         const std::function<void()>& measured) {
    // The null becomes an empty function, which the full version tests before pausing the timing.
    measure(state, nullptr, reference, measured);
}

void MedianGate::measure(benchmark::State& state, const std::function<void()>& prepare,
                         const std::function<void()>& reference,
                         const std::function<void()>& measured) {
    std::vector<double> repetition;
    for (auto _ : state) {
        if (prepare) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        const double start = threadSeconds();
        reference();
        const double referenceDone = threadSeconds();
        measured();
        const double measuredDone = threadSeconds();
        // If the clock did not advance over the reference there is nothing to divide by, and the
        // pair is dropped. 2 ms of reference and 3 ms of measured code give 1.5.
        if (referenceDone > start) {
            repetition.push_back((measuredDone - referenceDone) / (referenceDone - start));
        }
    }
    keep(state, "ratio", std::move(repetition));
}

void MedianGate::measureFigures(benchmark::State& state, const std::function<double()>& reference,
                                const std::function<double()>& measured) {
    std::vector<double> repetition;
    for (auto _ : state) {
        const double referenceFigure = reference();
        const double measuredFigure = measured();
        if (referenceFigure > 0) repetition.push_back(measuredFigure / referenceFigure);
    }
    keep(state, "ratio", std::move(repetition));
}

MedianGate::BlockMedians MedianGate::measureInTurns(benchmark::State& state, int block,
                                                    const std::function<void()>& reference,
                                                    const std::function<void()>& measured) {
    // Each call is timed alone and the block is reduced to its median. A block of 0 calls gives 0,
    // for which no ratio is kept below.
    auto medianCallMs = [block](const std::function<void()>& call) {
        std::vector<double> calls;
        for (int i = 0; i < block; ++i) {
            const double start = threadSeconds();
            call();
            calls.push_back((threadSeconds() - start) * 1000.0);
        }
        return medianOf(std::move(calls));
    };
    BlockMedians medians;
    std::vector<double> repetition;
    for (auto _ : state) {
        const double referenceMs = medianCallMs(reference);
        const double measuredMs = medianCallMs(measured);
        // Recorded even when the ratio is dropped, so both lists hold one entry per iteration.
        medians.reference.push_back(referenceMs);
        medians.measured.push_back(measuredMs);
        if (referenceMs > 0) repetition.push_back(measuredMs / referenceMs);
    }
    keep(state, "ratio", std::move(repetition));
    return medians;
}

void MedianGate::measureTime(benchmark::State& state, const std::function<void()>& measured) {
    std::vector<double> repetition;
    for (auto _ : state) {
        const double start = threadSeconds();
        measured();
        repetition.push_back((threadSeconds() - start) * 1000.0);
    }
    keep(state, "median_ms", std::move(repetition));
}

double MedianGate::median() const { return medianOf(_samples); }

int MedianGate::report() const {
    if (_samples.empty()) return 0;
    if (!_gates) {
        std::printf("%s: %.3f%s (printed)\n", _what.c_str(), median(), _unit.c_str());
        return 0;
    }
    return printFigure(_what, median(), _limit, _unit);
}

int MedianRatioGate::report() const {
    if (!_measured.hasSamples() || !_reference.hasSamples()) return 0;
    const double reference = _reference.median();
    // Without a positive reference no ratio exists; nothing is printed and the program does not
    // fail.
    if (reference <= 0) return 0;
    return printFigure(_what, _measured.median() / reference, _limit, "");
}

int runAndReport(int argc, char** argv, const Gate& gate) {
    return runAndReport(argc, argv, {&gate});
}

int runAndReport(int argc, char** argv, std::initializer_list<const Gate*> gates) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    int status = 0;
    // Each report is called even after one has failed, so all figures are printed before the
    // status is returned.
    for (const Gate* gate : gates) status |= gate->report();
    return status;
}

}  // namespace benchgate
