/*
 * Times pairs of callables with Google Benchmark, measures their peak memory in forked children,
 * and prints a table for each. runTable registers the two sides of a row under "ours/" and "peer/"
 * plus the row's index, Collector gathers CPU times under those names, and the same names are used
 * to look them up for the ratios. runMemory takes another path: peakAbove forks once for each
 * side, so what one allocates doesn't count in the other's figure. The memory part depends on
 * Linux's /proc and glibc's malloc settings.
 */
#include "harness.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>

namespace vrpki::bench {
namespace {

// Keeps the CPU time of each run, in seconds; the median where there are repetitions.
class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // With repetitions the library also reports means and deviations, which are dropped.
            // Once a median is stored, a single run can't replace it.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            // The adjusted time is per iteration in the run's own unit: 2,500,000 ns divided by
            // 1e9 gives 0.0025 s.
            const double seconds =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // The name without suffixes such as the iteration count, so it equals the one that was
            // registered.
            const std::string& name = run.run_name.function_name;
            if (median || !medians_.contains(name)) times_[name] = seconds;
            if (median) medians_[name] = true;
        }
    }

    double seconds(const std::string& name) const {
        const auto found = times_.find(name);
        // Zero stands for a benchmark that failed or was filtered out, and showTime prints it as
        // "-".
        return found == times_.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, bool> medians_;
};

std::string showTime(double seconds) {
    char text[32];
    if (seconds <= 0) return "-";
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    return text;
}

void addTimer(const std::string& name, const Work& work, int64_t iterations) {
    auto* timer = benchmark::RegisterBenchmark(name.c_str(), [work](benchmark::State& state) {
        for (auto _ : state) work();
    });
    // Zero leaves the number of iterations to the library.
    if (iterations) timer->Iterations(iterations);
}

// Bytes that the process holds in memory, from /proc/self/status.
double residentBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The kernel gives kB, and stod stops at the unit: "VmRSS: 2048 kB" becomes 2,097,152.
        if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) * 1024;
    }
    throw std::runtime_error("no " + field + " in /proc/self/status");
}

// Runs the work once in a child and returns its peak resident size above what it held at the start:
// the kernel's high-water mark, reset just before. Every block of 64 KiB or more is mapped on its
// own and given back when freed, so memory freed before the work cannot hide any of its peak.
double peakAbove(const Work& work) {
    int channel[2];
    if (pipe(channel) != 0) throw std::runtime_error("pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        mallopt(M_MMAP_THRESHOLD, 64 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024);
        malloc_trim(0);
        // Writing 5 resets the high-water mark to the present resident size. The temporary stream
        // is closed at the end of this statement, so the reset is done before the work starts.
        std::ofstream("/proc/self/clear_refs") << "5";
        const double before = residentBytes("VmRSS");
        work();
        const double peak = residentBytes("VmHWM") - before;
        (void)!write(channel[1], &peak, sizeof peak);
        // Skips static destructors and the flushing of buffers copied from the parent, whose
        // pending output would otherwise appear twice.
        _exit(0);
    }
    // Without this the read below would wait forever if the child ended without writing. As it is,
    // the read returns 0 and the result is -1.
    close(channel[1]);
    double peak = -1;
    if (read(channel[0], &peak, sizeof peak) != sizeof peak) peak = -1;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return peak;
}

}  // namespace

int runTable(int argc, char** argv, const std::vector<Row>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        addTimer("ours/" + std::to_string(i), rows[i].ours, rows[i].iterations);
        if (rows[i].peer) addTimer("peer/" + std::to_string(i), rows[i].peer, rows[i].iterations);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::printf("%-58s %11s %11s %7s %7s\n", "work", "ours", "peer", "ratio", "target");
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const double ours = collector.seconds("ours/" + std::to_string(i));
        const double peer = collector.seconds("peer/" + std::to_string(i));
        if (!row.peer) {
            std::printf("%-58s %11s %11s %7s %7.2f  (%s)\n", row.work.c_str(),
                        showTime(ours).c_str(), "-", "-", row.target, row.noPeer.c_str());
            continue;
        }
        // A peer without a time gives ratio 0, which is not marked. Otherwise 0.72 against a
        // target of 0.65 prints "short".
        const double ratio = peer > 0 ? ours / peer : 0;
        std::printf("%-58s %11s %11s %7.2f %7.2f%s\n", row.work.c_str(), showTime(ours).c_str(),
                    showTime(peer).c_str(), ratio, row.target, ratio > row.target ? "  short" : "");
    }
    return 0;
}

void runMemory(const std::vector<MemoryRow>& rows) {
    constexpr double kMiB = 1024.0 * 1024.0;
    std::printf("\n%-46s %10s %10s %10s %7s %7s\n", "peak memory above the input", "input", "ours",
                "peer", "ours/in", "limit");
    for (const MemoryRow& row : rows) {
        const double ours = peakAbove(row.ours);
        const double peer = row.peer ? peakAbove(row.peer) : -1;
        // A peak of 40 MiB for an input of 16 MiB gives 2.50.
        const double times = ours / row.inputBytes;
        std::printf("%-46s %6.1f MiB %6.1f MiB %6.1f MiB %7.2f %7.2f%s\n", row.work.c_str(),
                    row.inputBytes / kMiB, ours / kMiB, peer / kMiB, times, row.limit,
                    times > row.limit ? "  short" : "");
    }
}

}  // namespace vrpki::bench
