// The statements of translated loops, beside Armadillo's 1-by-1 matrices or the same loops on plain doubles. The
// rows stand in a small file and again in a large one, where the compiler inlines less.
#pragma once

#include <armadillo>
#include <cmath>
#include <vector>

#include "arraxis.h"
#include "bench/harness.h"

namespace loops {

constexpr int length = 200000;

inline bench::Measurement scaled_sum() {
    // All operands are arrays, the scalar a included, as the statement under test works on 1-by-1
    // values.
    M<double> a("a", 0, 0), x("x", 0, 0), y("y", 0, 0);
    a = 0.75;
    x = randM(1, length);
    y = randM(1, length);
    const arma::mat peer_a{0.75};
    // Copied before the race, because both sides change their y. Each call adds 0.75 * x once more
    // to it.
    arma::mat peer_x(x.addr(), 1, length), peer_y(y.addr(), 1, length), t;
    return bench::race(
        [&] {
            for (int k = 1; k <= length; ++k) y(k) = a * x(k) + y(k);
        },
        [&] {
            for (int k = 0; k < length; ++k) {
                // peer_x(k) and peer_y(k) are plain doubles; peer_a makes the expression a matrix,
                // so it goes through the 1-by-1 matrix t.
                t = peer_a * peer_x(k) + peer_y(k);
                peer_y(k) = t(0, 0);
            }
        });
}

inline bench::Measurement dot_product() {
    M<double> s("s", 0, 0), x("x", 0, 0), y("y", 0, 0);
    x = randM(1, length);
    y = randM(1, length);
    arma::mat peer_s, peer_x(x.addr(), 1, length), peer_y(y.addr(), 1, length);
    return bench::race(
        [&] {
            // Starting from zero makes each call compute the same sum, and keep makes that sum
            // count as used.
            s = 0;
            for (int k = 1; k <= length; ++k) s = s + x(k) * y(k);
            bench::keep(s);
        },
        [&] {
            peer_s = arma::mat{0.0};
            for (int k = 0; k < length; ++k) peer_s = peer_s + peer_x(k) * peer_y(k);
            bench::keep(peer_s);
        });
}

// The peers on plain doubles are not vectorised, as the statements of a loop are not.
[[gnu::noinline, gnu::optimize("no-tree-vectorize")]] inline void plain_update(std::vector<double>& m, int n) {
    // Column-major with indices from 1: for n = 400, element (3, 2) is at 1 * 400 + 2 = 402. With
    // i in the inner loop the walk is contiguous.
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= n; ++i) m[(j - 1) * n + i - 1] = m[(j - 1) * n + i - 1] + i * j;
    }
}

inline bench::Measurement element_update() {
    constexpr int n = 400;
    M<double> m("m", 0, 0);
    m = zeros(n, n);
    // Value-initialised to zeros, like m. Both sides go on adding i * j over the calls.
    std::vector<double> peer_m(n * n);
    return bench::race(
        [&] {
            for (int j = 1; j <= n; ++j) {
                for (int i = 1; i <= n; ++i) m(i, j) = m(i, j) + i * j;
            }
        },
        [&] { plain_update(peer_m, n); });
}

// noinline keeps the loop in a function of its own, to which the optimize attribute applies.
[[gnu::noinline, gnu::optimize("no-tree-vectorize")]] inline void plain_heat_step(std::vector<double>& un,
                                                                                  const std::vector<double>& u, int n,
                                                                                  double rx, double ry) {
    // For n = 200, at(3, 2) is 202; its neighbours in i lie 1 away and those in j lie 200 away.
    const auto at = [n](int i, int j) { return (j - 1) * n + i - 1; };
    // The loops leave out the border, since a point there lacks a neighbour and the index would
    // leave its column or the array.
    for (int j = 2; j < n; ++j) {
        for (int i = 2; i < n; ++i) {
            // Reads u and writes un, so no point sees a neighbour that is already updated. u stays
            // as it is, and repeated calls do equal work.
            un[at(i, j)] = u[at(i, j)] + rx * (u[at(i, j + 1)] - 2 * u[at(i, j)] + u[at(i, j - 1)]) +
                           ry * (u[at(i + 1, j)] - 2 * u[at(i, j)] + u[at(i - 1, j)]);
        }
    }
}

inline bench::Measurement heat_stencil() {
    constexpr int n = 200;
    // rx and ry are 1-by-1 arrays here but doubles in the peer, so the ratio includes the cost of
    // array scalars.
    M<double> u("u", 0, 0), un("un", 0, 0), rx("rx", 0, 0), ry("ry", 0, 0);
    u = randM(n, n);
    un = zeros(n, n);
    rx = 0.1;
    ry = 0.2;
    // Taken after u is filled, so both sides start from the same values.
    const std::vector<double> peer_u(u.addr(), u.addr() + n * n);
    std::vector<double> peer_un(n * n);
    return bench::race(
        [&] {
            for (int j = 2; j < n; ++j) {
                for (int i = 2; i < n; ++i) {
                    un(i, j) = u(i, j) + rx * (u(i, j + 1) - 2 * u(i, j) + u(i, j - 1)) +
                               ry * (u(i + 1, j) - 2 * u(i, j) + u(i - 1, j));
                }
            }
        },
        [&] { plain_heat_step(peer_un, peer_u, n, 0.1, 0.2); });
}

[[gnu::noinline, gnu::optimize("no-tree-vectorize")]] inline double plain_pair_step(const double* x, const double* v,
                                                                                    int bodies) {
    double e = 0;
    // Visits each pair once: 200 bodies make 200 * 199 / 2 = 19900 pairs. Starting j at i + 1 also
    // keeps a body from meeting itself, where r would be 0 and the division would fail to give a
    // number.
    for (int i = 0; i < bodies; ++i) {
        for (int j = i + 1; j < bodies; ++j) {
            double d[3];
            // The coordinates of body i are the three consecutive values from x[3 * i], one column
            // of the array.
            for (int k = 0; k < 3; ++k) d[k] = x[k + 3 * i] - x[k + 3 * j];
            const double r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            double along = 0;
            // The dot product of the separation with the velocity of body i; the velocity of body
            // j does not enter.
            for (int k = 0; k < 3; ++k) along += d[k] * v[k + 3 * i];
            e = e + along / r;
        }
    }
    return e;
}

// The pair step of an N-body program on the 3-element columns of a 3 x 200 array, beside the same step on plain
// doubles.
inline bench::Measurement pair_step() {
    constexpr int bodies = 200;
    M<double> x("x", 0, 0), v("v", 0, 0), d("d", 0, 0), r("r", 0, 0), e("e", 0, 0);
    x = randM(3, bodies);
    v = randM(3, bodies);
    // The peer reads the arrays' own memory without a copy. That holds because neither side
    // assigns to x or v during the race.
    const double* peer_x = x.addr();
    const double* peer_v = v.addr();
    return bench::race(
        [&] {
            e = 0;
            for (int i = 1; i <= bodies; ++i) {
                for (int j = i + 1; j <= bodies; ++j) {
                    // c_p stands for the whole first dimension, so d is the 3-element difference
                    // of two columns.
                    d = x(c_p, i) - x(c_p, j);
                    r = norm(d);
                    e = e + dot(d, v(c_p, i)) / r;
                }
            }
            bench::keep(e);
        },
        [&] { bench::keep(plain_pair_step(peer_x, peer_v, bodies)); });
}

}  // namespace loops
