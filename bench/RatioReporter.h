#pragma once

#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace qmbench {

// The console report, then every run's real time as a ratio to the run
// named BM_FrameCopy (one single-threaded copy of a 1280 x 720 frame) of
// the same program run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, like the library's own reporter.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Of repeated runs' aggregates only the median is a time; stddev and cv are not.
            const bool time = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
            if (time && !run.error_occurred && run.iterations > 0) {
                _times.emplace_back(run.benchmark_name(),
                                    run.GetAdjustedRealTime() /
                                        benchmark::GetTimeUnitMultiplier(run.time_unit));
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, seconds] : _times) {
            const double copy = frameCopy(isMedian(name));
            if (copy > 0) {
                std::printf("%-40s %8.2f x the frame copy\n", name.c_str(), seconds / copy);
            }
        }
    }

private:
    static bool isMedian(const std::string& name) {
        const std::string suffix = "_median";
        return name.size() > suffix.size() &&
               name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    // Medians are set against the frame copy's median, single runs against its last run.
    double frameCopy(bool median) const {
        double copy = 0;
        for (const auto& [name, seconds] : _times) {
            if (name.rfind("BM_FrameCopy", 0) == 0 && isMedian(name) == median) {
                copy = seconds;
            }
        }
        return copy;
    }

    std::vector<std::pair<std::string, double>> _times;
};

} // namespace qmbench

#define QM_BENCHMARK_MAIN_WITH_RATIOS()                                                                      \
    int main(int argc, char** argv) {                                                                        \
        benchmark::Initialize(&argc, argv);                                                                  \
        qmbench::RatioReporter reporter;                                                                     \
        benchmark::RunSpecifiedBenchmarks(&reporter);                                                        \
        benchmark::Shutdown();                                                                               \
        return 0;                                                                                            \
    }
