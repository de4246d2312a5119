// Subscripts, loops and start-up.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <armadillo>
#include <cmath>
#include <vector>

#include "arraxis.h"
#include "bench/harness.h"

namespace {

constexpr int passes = 1000000;

bench::Measurement indexed_read() {
    constexpr int n = 2000;
    const arma::mat peer(n, n, arma::fill::randu);
    const arma::uvec peer_order = arma::randperm(n);
    const M<double> a = randM(n, n), order(0, 1, n);
    for (int k = 0; k < n; ++k) order.addr()[k] = peer_order[k] + 1.0;
    return bench::race([&] { bench::keep(M<double>(a(order, order))); },
                       [&] { bench::keep(arma::mat(peer(peer_order, peer_order))); });
}

void append(int count) {
    M<double> a;
    for (int k = 1; k <= count; ++k) a(k) = k;
    bench::keep(a);
}

void scalar_statements() {
    M<double> s = 0.0;
    const M<double> x = 1.5, y = 2.5;
    for (int k = 0; k < passes; ++k) s = s + times(x, y);
    bench::keep(s);
}

bench::Measurement element_loop() {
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
            for (int k = 1; k <= forsize(x); ++k) forelem(variable, x, k);
        },
        scalar_statements);
}

// The statements of a translated loop, beside the same statements on Armadillo's 1-by-1 matrices and elements.
constexpr int loop_length = 200000;

bench::Measurement scaled_sum_loop() {
    M<double> a("a", 0, 0), x("x", 0, 0), y("y", 0, 0);
    a = 0.75;
    x = randM(1, loop_length);
    y = randM(1, loop_length);
    const arma::mat peer_a{0.75};
    arma::mat peer_x(x.addr(), 1, loop_length), peer_y(y.addr(), 1, loop_length), t;
    return bench::race(
        [&] {
            for (int k = 1; k <= loop_length; ++k) y(k) = a * x(k) + y(k);
        },
        [&] {
            for (int k = 0; k < loop_length; ++k) {
                t = peer_a * peer_x(k) + peer_y(k);
                peer_y(k) = t(0, 0);
            }
        });
}

bench::Measurement dot_product_loop() {
    M<double> s("s", 0, 0), x("x", 0, 0), y("y", 0, 0);
    x = randM(1, loop_length);
    y = randM(1, loop_length);
    arma::mat peer_s, peer_x(x.addr(), 1, loop_length), peer_y(y.addr(), 1, loop_length);
    return bench::race(
        [&] {
            s = 0;
            for (int k = 1; k <= loop_length; ++k) s = s + x(k) * y(k);
            bench::keep(s);
        },
        [&] {
            peer_s = arma::mat{0.0};
            for (int k = 0; k < loop_length; ++k) peer_s = peer_s + peer_x(k) * peer_y(k);
            bench::keep(peer_s);
        });
}

bench::Measurement element_update_loop() {
    constexpr int n = 400;
    M<double> m("m", 0, 0);
    m = zeros(n, n);
    arma::mat peer_m(n, n, arma::fill::zeros);
    return bench::race(
        [&] {
            for (int j = 1; j <= n; ++j) {
                for (int i = 1; i <= n; ++i) m(i, j) = m(i, j) + i * j;
            }
        },
        [&] {
            for (int j = 0; j < n; ++j) {
                for (int i = 0; i < n; ++i) peer_m(i, j) = peer_m(i, j) + (i + 1) * (j + 1);
            }
        });
}

bench::Measurement appending_loop() {
    return bench::race(
        [] {
            M<double> g("g", 0, 0);
            for (int k = 1; k <= loop_length; ++k) g(k) = k;
            bench::keep(g);
        },
        [] {
            std::vector<double> g;
            for (int k = 1; k <= loop_length; ++k) g.push_back(k);
            bench::keep(g);
        });
}

// The pair step of an N-body program on the 3-element columns of a 3 x 200 array, beside the same step on plain doubles.
bench::Measurement pair_step_loop() {
    constexpr int bodies = 200;
    M<double> x("x", 0, 0), v("v", 0, 0), d("d", 0, 0), r("r", 0, 0), e("e", 0, 0);
    x = randM(3, bodies);
    v = randM(3, bodies);
    const double* peer_x = x.addr();
    const double* peer_v = v.addr();
    return bench::race(
        [&] {
            e = 0;
            for (int i = 1; i <= bodies; ++i) {
                for (int j = i + 1; j <= bodies; ++j) {
                    d = x(c_p, i) - x(c_p, j);
                    r = norm(d);
                    e = e + dot(d, v(c_p, i)) / r;
                }
            }
            bench::keep(e);
        },
        [&] {
            double peer_e = 0;
            for (int i = 0; i < bodies; ++i) {
                for (int j = i + 1; j < bodies; ++j) {
                    double peer_d[3];
                    for (int k = 0; k < 3; ++k) peer_d[k] = peer_x[k + 3 * i] - peer_x[k + 3 * j];
                    const double peer_r = std::sqrt(peer_d[0] * peer_d[0] + peer_d[1] * peer_d[1] + peer_d[2] * peer_d[2]);
                    double peer_dot = 0;
                    for (int k = 0; k < 3; ++k) peer_dot += peer_d[k] * peer_v[k + 3 * i];
                    peer_e = peer_e + peer_dot / peer_r;
                }
            }
            bench::keep(peer_e);
        });
}

void run_program(std::string path) {
    char* const arguments[] = {path.data(), nullptr};
    pid_t child;
    if (posix_spawn(&child, path.c_str(), nullptr, nullptr, arguments, environ) == 0) waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv,
                      {
                          {"a(i, j), index vectors, 2000 x 2000", "Armadillo", 1.5, indexed_read},
                          {"appending 1e6 elements", "ours, 1e5 elements", 15,
                           [] { return bench::race([] { append(1000000); }, [] { append(100000); }); }},
                          {"b(k) = a(k) + 1, 1e6 times", "our s = s + x .* y", 2, element_loop},
                          {"for loop over 1e6 elements", "our s = s + x .* y", 1, for_loop},
                          {"y(k) = a * x(k) + y(k), 2e5 times", "Armadillo, 1-by-1 a", 2, scaled_sum_loop},
                          {"s = s + x(k) * y(k), 2e5 times", "Armadillo, 1-by-1 s", 2, dot_product_loop},
                          {"m(i, j) = m(i, j) + i * j, 400 x 400", "Armadillo element access", 8, element_update_loop},
                          {"N-body pair step on 3-element columns, 200 bodies", "the same on plain doubles", 5,
                           pair_step_loop},
                          {"g(k) = k, appending 2e5 elements", "std::vector push_back", 5, appending_loop},
                          {"start and end of an empty program", "the same with BLAS alone", 2,
                           [] {
                               return bench::race([] { run_program(BENCH_DIRECTORY "/empty_program"); },
                                                  [] { run_program(BENCH_DIRECTORY "/empty_blas_program"); });
                           }},
                      });
}
