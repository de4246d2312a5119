// Operators, elementwise functions and reductions.
#include <armadillo>

#include "arraxis.h"
#include "bench/harness.h"

namespace {

using Array = M<double>;

// Races two statements that compute c from the same random a and b.
template <class Ours, class Theirs>
bench::Measurement race_statements(int rows, int cols, Ours ours, Theirs theirs) {
    // The peers copy the same column-major values, so both libraries work on equal operands. The
    // results are declared outside the timed calls, so a later call assigns to an array that
    // already holds the previous result.
    const Array a = randM(rows, cols), b = randM(rows, cols);
    const arma::mat peer_a(a.addr(), rows, cols), peer_b(b.addr(), rows, cols);
    Array c;
    arma::mat peer_c;
    return bench::race([&] { ours(c, a, b); }, [&] { theirs(peer_c, peer_a, peer_b); });
}

// A statement that reads the same in both libraries.
template <class Statement>
bench::Measurement race_columns(int rows, Statement statement) {
    // The one generic lambda is passed twice and instantiated for the types of either library.
    return race_statements(rows, 1, statement, statement);
}

bench::Measurement addition(int rows) {
    return race_columns(rows, [](auto& c, const auto& a, const auto& b) { c = a + b; });
}

bench::Measurement multiply_add(int rows) {
    // Two statements are needed because the elementwise product is times() in ours and % in
    // Armadillo, where * is the matrix product.
    return race_statements(
        rows, 1, [](Array& c, const Array& a, const Array& b) { c = times(a, b) + a; },
        [](arma::mat& c, const arma::mat& a, const arma::mat& b) { c = a % b + a; });
}

bench::Measurement sine() {
    return race_columns(1'000'000, [](auto& c, const auto& a, const auto&) { c = sin(a); });
}

bench::Measurement exponential() {
    return race_columns(1'000'000, [](auto& c, const auto& a, const auto&) { c = exp(a); });
}

bench::Measurement row_sums() {
    // Both sum along the rows: our dimensions count from 1, Armadillo's from 0.
    return race_statements(
        2000, 2000, [](Array& c, const Array& a, const Array&) { c = sum(a, 2); },
        [](arma::mat& c, const arma::mat& a, const arma::mat&) { c = sum(a, 1); });
}

bench::Measurement scalar_statement() {
    // One statement is too short to time apart from the call around it, so a call runs a thousand.
    constexpr int repeats = 1000;
    // The sums are not reset between calls; each statement adds 1.5 * 0.25 = 0.375.
    Array s = 0, x = 1.5, y = 0.25;
    arma::mat peer_s{0.0}, peer_x{1.5}, peer_y{0.25};
    const auto ours = [&] {
        for (int k = 0; k < repeats; ++k) bench::keep(s = s + times(x, y));
    };
    const auto theirs = [&] {
        for (int k = 0; k < repeats; ++k) bench::keep(peer_s = peer_s + peer_x % peer_y);
    };
    // This variable hides the function times from here on, so it must stay below the lambda that
    // calls the function.
    const bench::Measurement times = bench::race(ours, theirs);
    // Back to the time of one statement: 50 us for a call becomes 50 ns.
    return {times.ours / repeats, times.theirs / repeats};
}

bench::Measurement memory_of_addition() {
    // The operand exists before the measurement and so belongs to the starting level. The result
    // takes 240 MB, and the target of 1.05 leaves 12 MB for temporaries.
    const Array a = randM(30'000'000, 1);
    return {bench::peak_bytes([&] { bench::keep(a + a); }), 8.0 * a.size(), bench::Unit::bytes};
}

bench::Measurement memory_of_sparse_work() {
    // A stored entry counts as 12 bytes, an 8-byte value and a 4-byte index, which makes 240 kB
    // for 20000 entries. A full matrix of this order would take 3.2 GB.
    const Array s = speye(20000);
    return {bench::peak_bytes([&] { bench::keep(sum(2 * s)); }), 12.0 * s.getnnz(), bench::Unit::bytes};
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv,
                      {
                          {"memory of a + a, 3e7 elements", "the result", 1.05, memory_of_addition},
                          {"memory of sum(2 * speye(20000))", "the stored entries", 20, memory_of_sparse_work},
                          {"s = s + times(x, y), 1-by-1", "Armadillo", 2, scalar_statement},
                          {"a + b, 1e3 elements", "Armadillo", 1.2, [] { return addition(1000); }},
                          {"a + b, 1e6 elements", "Armadillo", 1.2, [] { return addition(1'000'000); }},
                          {"a + b, 1e7 elements", "Armadillo", 1.2, [] { return addition(10'000'000); }},
                          {"times(a, b) + a, 1e3 elements", "Armadillo", 3, [] { return multiply_add(1000); }},
                          {"times(a, b) + a, 1e4 elements", "Armadillo", 3, [] { return multiply_add(10'000); }},
                          {"times(a, b) + a, 1e6 elements", "Armadillo", 3, [] { return multiply_add(1'000'000); }},
                          {"times(a, b) + a, 1e7 elements", "Armadillo", 3, [] { return multiply_add(10'000'000); }},
                          {"sin(a), 1e6 elements", "Armadillo", 0.5, sine},
                          {"exp(a), 1e6 elements", "Armadillo", 0.5, exponential},
                          {"sum(a, 2), 2000 x 2000", "Armadillo", 1.3, row_sums},
                      });
}
