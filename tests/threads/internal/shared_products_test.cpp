// Products shared out over the library's threads, beside the program's own threads.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <vector>

#include "arith/blas_threads.h"
#include "tests/support/fixture.h"

namespace {

using SharedProducts = RuntimeTest;

#ifdef SANITIZED_BUILD
constexpr int order = 260;
#else
constexpr int order = 900;
#endif

std::atomic<bool> stopped;
std::atomic<int> kernels_run;

Array eigensystems_until_stopped() {
    const Array a = randn(order / 3, order / 3);
    Array v, d;
    while (!stopped) {
        eig(a, i_o, v, d);
        svd(a);
        ++kernels_run;
    }
    return x_M;
}

// On several threads, as a kernel on another thread once lowered the count of the BLAS's threads for the whole
// process, and with it the split of every product.
TEST_F(SharedProducts, AProductHasTheSameBitsBesideAKernel) {
    set_blas_threads(4);
    const Array a = randn(order, order), b = randn(order, order);
    const Array expected = a * b;
    stopped = false;
    kernels_run = 0;
    par_run(eigensystems_until_stopped);
    for (int run = 0; run < 8 || kernels_run == 0; ++run) EXPECT_TRUE(identical(a * b, expected)) << run;
    stopped = true;
    par_sync();
    set_blas_threads(0);
}

#ifndef SANITIZED_BUILD
// The address space that the process has mapped, in bytes.
rlim_t mapped_bytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmSize:")) return 1024 * std::stoul(line.substr(7));
    }
    return 0;
}

// Under a limit of address space that leaves room for the operands but not for the threads, a child makes the
// product, with the bits that it has on one thread, where threads that could not have their work areas once waited
// for them without end.
TEST_F(SharedProducts, AProductIsMadeWhenThreadsHaveNoRoom) {
    set_blas_threads(1);
    const Array a = randn(700, 700), b = randn(700, 700);
    const Array expected = a * b;
    const pid_t child = fork();
    if (child == 0) {
        alarm(20);
        const rlim_t limit = mapped_bytes() + (rlim_t{100} << 20);
        const rlimit room{limit, limit};
        setrlimit(RLIMIT_AS, &room);
        set_blas_threads(4);
        _exit(identical(a * b, expected) ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    set_blas_threads(0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
#endif

// A part that shares out parts of its own runs them on its thread, while the kept threads run the other parts.
TEST_F(SharedProducts, PartsOfPartsAllRun) {
    std::vector<std::atomic<int>> runs(4 * 3);
    run_parts(4, [&](int part) { run_parts(3, [&](int inner) { ++runs[3 * part + inner]; }); });
    for (std::size_t k = 0; k < runs.size(); ++k) EXPECT_EQ(runs[k], 1) << k;
}

}  // namespace
