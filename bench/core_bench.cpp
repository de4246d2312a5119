// Subscripts, loops and start-up.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <armadillo>
#include <vector>

#include "arraxis.h"
#include "bench/harness.h"
#include "bench/loops.h"

namespace {

// Shared by the measured loops and by scalar_statements, so their times compare pass for pass.
constexpr int passes = 1000000;

bench::Measurement indexed_read() {
    constexpr int n = 2000;
    const arma::mat peer(n, n, arma::fill::randu);
    const arma::uvec peer_order = arma::randperm(n);
    const M<double> a = randM(n, n), order(0, 1, n);
    // Armadillo counts from 0 and M from 1, so the shift makes both sides select the same rows and
    // columns.
    for (int k = 0; k < n; ++k) order.addr()[k] = peer_order[k] + 1.0;
    return bench::race([&] { bench::keep(M<double>(a(order, order))); },
                       [&] { bench::keep(arma::mat(peer(peer_order, peer_order))); });
}

// The array starts empty and each assignment lands one past its end. Copying everything at each
// step would make ten times the count cost about a hundred times as much.
void append(int count) {
    M<double> a;
    for (int k = 1; k <= count; ++k) a(k) = k;
    bench::keep(a);
}

// The yardstick for the loops below: one product and one sum on scalars in each pass. Carrying s
// along and keeping it at the end gives the loop a result that is used.
void scalar_statements() {
    M<double> s = 0.0;
    const M<double> x = 1.5, y = 2.5;
    for (int k = 0; k < passes; ++k) s = s + times(x, y);
    bench::keep(s);
}

bench::Measurement element_loop() {
    // The target has its full length beforehand, so no growth is timed.
    const M<double> a = randM(1, passes), b = zeros(1, passes);
    return bench::race(
        [&] {
            for (int k = 1; k <= passes; ++k) b(k) = a(k) + 1;
        },
        scalar_statements);
}

bench::Measurement for_loop() {
    M<double> x = randM(1, passes), variable;
    return bench::race(
        [&] {
            // The condition calls forsize on each pass, so its cost is part of the measurement
            // along with that of forelem.
            for (int k = 1; k <= forsize(x); ++k) forelem(variable, x, k);
        },
        scalar_statements);
}

constexpr int loop_length = loops::length;

bench::Measurement appending_loop() {
    return bench::race(
        [] {
            M<double> g("g", 0, 0);
            for (int k = 1; k <= loop_length; ++k) g(k) = k;
            bench::keep(g);
        },
        [] {
            // No capacity is reserved, so the vector too has to grow as it goes.
            std::vector<double> g;
            for (int k = 1; k <= loop_length; ++k) g.push_back(k);
            bench::keep(g);
        });
}

// The path is taken by value because the argument list needs a writable char pointer, which the
// local copy provides. The list must end in a null pointer.
void run_program(std::string path) {
    char* const arguments[] = {path.data(), nullptr};
    pid_t child;
    // Waiting makes the time cover the child's whole life and reaps it. If the spawn fails, child
    // is never set, so it must not be waited for.
    if (posix_spawn(&child, path.c_str(), nullptr, nullptr, arguments, environ) == 0) waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run(
        argc, argv,
        {
            {"a(i, j), index vectors, 2000 x 2000", "Armadillo", 1.5, indexed_read},
            {"appending 1e6 elements", "ours, 1e5 elements", 15,
             [] { return bench::race([] { append(1000000); }, [] { append(100000); }); }},
            {"b(k) = a(k) + 1, 1e6 times", "our s = s + x .* y", 2, element_loop},
            {"for loop over 1e6 elements", "our s = s + x .* y", 1, for_loop},
            {"y(k) = a * x(k) + y(k), 2e5 times", "Armadillo, 1-by-1 a", 1.2, loops::scaled_sum},
            {"s = s + x(k) * y(k), 2e5 times", "Armadillo, 1-by-1 s", 1.2, loops::dot_product},
            {"m(i, j) = m(i, j) + i * j, 400 x 400", "plain doubles", 4, loops::element_update},
            {"five-point heat stencil, 200 x 200", "plain doubles", 8, loops::heat_stencil},
            {"N-body pair step on 3-element columns, 200 bodies", "the same on plain doubles", 5, loops::pair_step},
            {"g(k) = k, appending 2e5 elements", "std::vector push_back", 5, appending_loop},
            {"start and end of an empty program", "the same with BLAS alone", 2,
             [] {
                 // Both sides pay equally for spawning and waiting, which leaves the difference
                 // between the two programs. BENCH_DIRECTORY must be a string literal, since it is
                 // joined to the name at compile time.
                 return bench::race([] { run_program(BENCH_DIRECTORY "/empty_program"); },
                                    [] { run_program(BENCH_DIRECTORY "/empty_blas_program"); });
             }},
        });
}
