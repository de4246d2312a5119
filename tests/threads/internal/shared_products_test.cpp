// Products shared out over the library's threads, beside the program's own threads.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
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

// Not under a sanitizer, whose shadow memory takes up the address space, and which may start no thread after a fork.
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

// A child forked while the kept threads live has none of them: it makes its products on threads of its own, with the
// same bits, and ends by exit, where it once waited without end for the parent's threads to stop.
TEST_F(SharedProducts, AForkedChildMakesProductsAndEnds) {
    set_blas_threads(4);
    const Array a = randn(order, order), b = randn(order, order);
    const Array expected = a * b;
    const pid_t child = fork();
    if (child == 0) {
        alarm(20);
        std::exit(identical(a * b, expected) ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    set_blas_threads(0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
#endif

// A part that throws on a kept thread, while the caller is busy with its own: the caller throws it once the parts that
// started have finished, and the kept threads go on serving.
TEST_F(SharedProducts, APartThatThrowsReachesItsCaller) {
    set_blas_threads(4);
    const auto throw_beside_the_caller = [](int part) {
        if (part == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (part > 0) throw std::runtime_error("part " + std::to_string(part));
    };
    EXPECT_THROW(run_parts(4, throw_beside_the_caller), std::runtime_error);
    std::vector<std::atomic<int>> runs(4);
    run_parts(4, [&](int part) { ++runs[part]; });
    set_blas_threads(0);
    for (std::size_t k = 0; k < runs.size(); ++k) EXPECT_EQ(runs[k], 1) << k;
}

constexpr int callers = 4;

// Products and factorisations, each of which goes out in parts.
std::vector<Array> decompositions(const Array& a, const Array& p) {
    Array l, u, q, r;
    lu(a, i_o, l, u);
    qr(a, i_o, q, r);
    return {a * p, ctranspose(a) * a, chol(p), l, u, q, r};
}

const Array shared_a = randn(order, order);
const Array shared_p = ctranspose(shared_a) * shared_a + order * eye(order);
std::array<std::vector<Array>, callers> found_by_caller;
std::atomic<int> next_caller;

Array decompose_as_a_caller() {
    found_by_caller[next_caller++] = decompositions(shared_a, shared_p);
    return x_M;
}

// Callers on several threads at once share the kept threads, and each gets the bits of one thread.
TEST_F(SharedProducts, CallersAtOnceGetTheBitsOfOneThread) {
    set_blas_threads(1);
    const std::vector<Array> expected = decompositions(shared_a, shared_p);
    set_blas_threads(4);
    next_caller = 0;
    for (int caller = 0; caller < callers; ++caller) par_run(decompose_as_a_caller);
    par_sync();
    set_blas_threads(0);
    for (int caller = 0; caller < callers; ++caller) {
        ASSERT_EQ(found_by_caller[caller].size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_TRUE(identical(found_by_caller[caller][k], expected[k])) << "caller " << caller << ", output " << k;
        }
    }
}

// Three levels of parts, 4 by 3 by 2, on each caller, many times over.
constexpr int parts_of_parts = 4 * 3 * 2, rounds = 50;
std::array<std::atomic<int>, callers * parts_of_parts> part_runs;

Array share_parts_of_parts() {
    const int caller = next_caller++;
    for (int round = 0; round < rounds; ++round) {
        run_parts(4, [&](int part) {
            run_parts(3, [&](int inner) {
                run_parts(2, [&](int last) { ++part_runs[caller * parts_of_parts + 6 * part + 2 * inner + last]; });
            });
        });
    }
    return x_M;
}

// Parts that share out parts of their own, alone and beside other callers: each part runs once, and no caller waits
// for a thread that waits for it.
TEST_F(SharedProducts, PartsOfPartsAllRun) {
    for (const int at_once : {1, callers}) {
        for (auto& runs : part_runs) runs = 0;
        next_caller = 0;
        for (int caller = 0; caller < at_once; ++caller) par_run(share_parts_of_parts);
        par_sync();
        for (int k = 0; k < at_once * parts_of_parts; ++k) {
            EXPECT_EQ(part_runs[k], rounds) << at_once << " callers, part " << k;
        }
    }
}

}  // namespace
