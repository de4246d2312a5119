// The threads that the library runs on: what a program pays for them, and kernels on several threads at once.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "arith/blas_threads.h"
#include "arraxis.h"
#include "bench/harness.h"
#include "platform/process.h"

namespace {

// The time of the processor over the time on the clock of a program run as a user would, with no count of threads
// set.
bench::Measurement processor_over_clock(const char* argument) {
    std::string path = BENCH_DIRECTORY "/busy_program";
    std::vector<char*> arguments = {path.data(), const_cast<char*>(argument), nullptr};
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string name(*variable, std::strchr(*variable, '=') - *variable);
        if (name != "OPENBLAS_NUM_THREADS" && name != "OMP_NUM_THREADS") environment.push_back(*variable);
    }
    environment.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child;
    rusage used{};
    int status = 0;
    if (posix_spawn(&child, path.c_str(), nullptr, nullptr, arguments.data(), environment.data()) == 0) {
        wait4(child, &status, 0, &used);
    }
    const double clock = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double processor =
        used.ru_utime.tv_sec + used.ru_stime.tv_sec + 1e-6 * (used.ru_utime.tv_usec + used.ru_stime.tv_usec);
    return {processor, clock};
}

const M<double> operand = randM(800, 800);
std::array<double, 4> times;
std::atomic<int> next_slot;

M<double> decompose() {
    const auto start = std::chrono::steady_clock::now();
    M<double> v, d, u, s, w;
    eig(operand, i_o, v, d);
    svd(operand, i_o, u, s, w);
    times[next_slot++ % times.size()] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return x_M;
}

// The slowest of four program threads that decompose at once, against one alone; on every core.
bench::Measurement four_at_once() {
    set_blas_threads(platform::processors());
    double alone = INFINITY, slowest = INFINITY;
    for (int trial = 0; trial < 3; ++trial) {
        next_slot = 0;
        decompose();
        alone = std::min(alone, times[0]);
        next_slot = 0;
        for (std::size_t thread = 0; thread < times.size(); ++thread) par_run(decompose);
        par_sync();
        slowest = std::min(slowest, *std::max_element(times.begin(), times.end()));
    }
    set_blas_threads(0);
    return {slowest, alone};
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run(
        argc, argv,
        {
            {"processor over clock, 1 s on numbers", "", 1.1, [] { return processor_over_clock("numbers"); }},
            {"processor over clock, the same after a * b, order 2000", "", 1.1,
             [] { return processor_over_clock("product"); }},
            {"eig and svd, order 800, four threads at once", "one thread alone, all cores", 1.3, four_at_once},
        });
}
