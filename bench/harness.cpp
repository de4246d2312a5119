/*
 * Measures pieces of work and prints how ours compares with a peer. run picks the rows by name,
 * calls their measure function and prints the ratio. Times come from a Stopwatch, which first
 * finds how many calls fill a batch and then keeps the fastest batch. Memory is measured in a
 * forked child, which sends its figure back through a pipe. A measurement that fails turns into
 * NAN and travels on to the printed row.
 */
#include "bench/harness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

extern "C" char* openblas_get_corename();

namespace bench {
namespace {

// The calls double until a batch lasts this long: work of 3 ms ends at 8 calls, or 24 ms.
constexpr double batch_seconds = 0.02;
constexpr int batches = 7;

class Stopwatch {
public:
    // The first call warms the caches and sizes the batches.
    explicit Stopwatch(const Work& work) : work_(work) {
        while (time_batch() * calls_ < batch_seconds) calls_ *= 2;
    }

    void run_batch() { best_ = std::min(best_, time_batch()); }
    double best() const { return best_; }

private:
    // Returns the mean time of one call within the batch.
    double time_batch() const {
        const auto start = std::chrono::steady_clock::now();
        for (int call = 0; call < calls_; ++call) work_();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls_;
    }

    // A reference, so the work must outlive the stopwatch.
    const Work& work_;
    int calls_ = 1;
    // The sizing batches are not entered here, and infinity lets the first run_batch win.
    double best_ = INFINITY;
};

double status_bytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The kernel reports kB: "VmRSS: 2048 kB" gives 2097152, as stod skips the blanks and
        // stops at the unit.
        if (line.starts_with(field)) return 1024 * std::stod(line.substr(field.size()));
    }
    return NAN;
}

std::string quantity_text(double value, Unit unit) {
    const auto text = [](double scaled, const char* symbol) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.3g %s", scaled, symbol);
        return std::string(buffer);
    };
    if (unit == Unit::bytes) return text(value / 1e6, "MB");
    if (value < 1e-6) return text(value * 1e9, "ns");
    if (value < 1e-3) return text(value * 1e6, "us");
    return value < 1 ? text(value * 1e3, "ms") : text(value, "s");
}

void print(const Row& row, const Measurement& measured) {
    const double ratio = measured.ours / measured.theirs;
    std::printf("%-52s %-30s %10s %10s %7.2f", row.name, row.peer, quantity_text(measured.ours, measured.unit).c_str(),
                quantity_text(measured.theirs, measured.unit).c_str(), ratio);
    // A NAN ratio fails the comparison, so a failed measurement under a target reads as missed.
    if (row.target != no_target) std::printf(" %7g%s", row.target, ratio <= row.target ? "" : "  missed");
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

double seconds(const Work& work) {
    Stopwatch stopwatch(work);
    for (int batch = 0; batch < batches; ++batch) stopwatch.run_batch();
    return stopwatch.best();
}

Measurement race(const Work& ours, const Work& theirs) {
    Stopwatch our_watch(ours), their_watch(theirs);
    for (int batch = 0; batch < batches; ++batch) {
        our_watch.run_batch();
        their_watch.run_batch();
    }
    return {our_watch.best(), their_watch.best()};
}

double python_seconds(const std::string& setup, const std::string& statement) {
    // The two texts reach Python as arguments 1 and 2, and timeit takes the statement before the
    // setup.
    const std::string command =
        "/usr/bin/python3 -c 'import sys, timeit; print(min(timeit.repeat(sys.argv[2], sys.argv[1], number=1)))' '" +
        setup + "' '" + statement + "'";
    std::FILE* output = popen(command.c_str(), "r");
    if (!output) return NAN;
    double time = NAN;
    if (std::fscanf(output, "%lf", &time) != 1) time = NAN;
    pclose(output);
    return time;
}

double peak_bytes(const Work& work) {
    int ends[2];
    if (pipe(ends) != 0) return NAN;
    double rise = NAN;
    const pid_t child = fork();
    if (child == 0) {
        std::ofstream("/proc/self/clear_refs") << "5";  // restarts the high-water mark
        // Read after the reset and before the work, so that the peak and the starting level belong
        // together.
        const double before = status_bytes("VmRSS:");
        work();
        rise = status_bytes("VmHWM:") - before;
        // _exit leaves out the exit handlers and the output buffers inherited from the parent.
        _exit(write(ends[1], &rise, sizeof rise) == sizeof rise ? 0 : 1);
    }
    // While the parent held this end open, the read below would wait forever for a child that died
    // without writing.
    close(ends[1]);
    if (read(ends[0], &rise, sizeof rise) != sizeof rise) rise = NAN;
    close(ends[0]);
    waitpid(child, nullptr, 0);
    return rise;
}

std::string small_step_peer(const std::string& peer) {
    const std::string core = openblas_get_corename();
    return core == "Haswell" || core == "Zen" ? peer : peer + "; " + core + ", no step";
}

int run(int argc, char** argv, std::initializer_list<Row> rows) {
    // The empty text occurs in every name, so without an argument all rows run.
    const char* filter = argc > 1 ? argv[1] : "";
    for (const Row& row : rows) {
        if (std::strstr(row.name, filter)) print(row, row.measure());
    }
    return 0;
}

}  // namespace bench
