#include "bench/support/median_gate.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

namespace benchgate {

namespace {

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double medianOf(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<long>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

void MedianGate::measure(benchmark::State& state, const std::function<void()>& reference,
                         const std::function<void()>& measured) {
    std::vector<double> repetition;
    for (auto _ : state) {
        const double start = threadSeconds();
        reference();
        const double referenceDone = threadSeconds();
        measured();
        const double measuredDone = threadSeconds();
        if (referenceDone > start) {
            repetition.push_back((measuredDone - referenceDone) / (referenceDone - start));
        }
    }
    _samples.insert(_samples.end(), repetition.begin(), repetition.end());
    state.counters["ratio"] = medianOf(repetition);
}

void MedianGate::measureTime(benchmark::State& state, const std::function<void()>& measured) {
    std::vector<double> repetition;
    for (auto _ : state) {
        const double start = threadSeconds();
        measured();
        repetition.push_back((threadSeconds() - start) * 1000.0);
    }
    _samples.insert(_samples.end(), repetition.begin(), repetition.end());
    state.counters["median_ms"] = medianOf(repetition);
}

double MedianGate::median() const { return medianOf(_samples); }

int MedianGate::report() const {
    if (_samples.empty()) return 0;
    const double figure = median();
    const bool within = figure <= _limit;
    std::printf("%s: %.2f%s (limit %.1f%s)%s\n", _what.c_str(), figure, _unit.c_str(), _limit,
                _unit.c_str(), within ? "" : " OVER THE LIMIT");
    return within ? 0 : 1;
}

int runAndReport(int argc, char** argv, const MedianGate& gate) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return gate.report();
}

}  // namespace benchgate
