// Sorting, transposing, sets and sparse construction.
#include <armadillo>

#include "arraxis.h"
#include "bench/harness.h"

namespace {

constexpr int million = 1000000;

// The peer vector holds a copy of the same values, so both sides sort identical data.
bench::Measurement sort_with_positions() {
    const M<double> x = randM(million, 1);
    const arma::vec peer(x.addr(), million);
    M<double> y, order;
    return bench::race([&] { sort(x, i_o, y, order); },
                       [&] {
                           // This yields only the positions, so the values are gathered in a
                           // second step to match the two results y and order.
                           const arma::uvec peer_order = arma::stable_sort_index(peer);
                           bench::keep(arma::vec(peer(peer_order)));
                       });
}

bench::Measurement transposition(int order) {
    const M<double> a = randM(order, order);
    const arma::mat peer(a.addr(), order, order);
    // In Armadillo t() is only a lazy expression; building a matrix from it forces the
    // transposition to happen inside the timed work.
    return bench::race([&] { bench::keep(transpose(a)); }, [&] { bench::keep(arma::mat(peer.t())); });
}

// With just nine additions to do, the fixed cost of each operation weighs far more than the
// arithmetic.
bench::Measurement small_transpose_sum() {
    const M<double> a = randM(3, 3);
    const arma::mat peer(a.addr(), 3, 3);
    return bench::race([&] { bench::keep(ctranspose(a) + a); }, [&] { bench::keep(arma::mat(peer.t() + peer)); });
}

bench::Measurement short_sum() {
    const M<double> x = randM(64, 1);
    const arma::vec peer(x.addr(), 64);
    return bench::race([&] { bench::keep(sum(x)); }, [&] { bench::keep(arma::accu(peer)); });
}

// Rounding up turns values strictly between 0 and 1 into subscripts from 1 to `largest`: 0.25 of
// 10 is 2.5 and becomes 3.
M<double> random_indices(int count, int largest) { return ceil(largest * randM(count, 1)); }

bench::Work unique_of(int count) {
    // The capture draws the indices once, when the work is built, which keeps their creation out
    // of the repeated call. The closure owns them, so they outlive this function.
    return [x = random_indices(count, count)] { bench::keep(unique(x)); };
}

bench::Work ismember_of(int count) {
    // Both operands are drawn independently from the same range, so the lookups meet hits as well
    // as misses.
    return [a = random_indices(count, count), s = random_indices(count, count)] { bench::keep(ismember(a, s)); };
}

bench::Work sparse_of(int count) {
    // The order stays fixed while the count varies. A million entries spread over 4e8 cells, so
    // few of them share a cell.
    constexpr int order = 20000;
    return [rows = random_indices(count, order), cols = random_indices(count, order), values = randM(count, 1)] {
        bench::keep(sparse(rows, cols, values));
    };
}

// Races one operation against itself on a tenth of the data. Linear cost gives a ratio near 10, n
// log n about 12 and quadratic cost about 100.
bench::Measurement tenfold(bench::Work (*work_of)(int)) { return bench::race(work_of(million), work_of(million / 10)); }

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv,
                      {
                          {"[y, i] = sort(x), 1e6 values", "Armadillo", 1.0, sort_with_positions},
                          {"transpose, order 2000", "Armadillo", 1.3, [] { return transposition(2000); }},
                          {"unique, 1e6 values", "ours, 1e5", 15, [] { return tenfold(unique_of); }},
                          {"ismember, 1e6 values", "ours, 1e5", 15, [] { return tenfold(ismember_of); }},
                          {"sparse(i, j, v), 1e6 values", "ours, 1e5", 15, [] { return tenfold(sparse_of); }},
                          {"a' + a, 3 x 3", "Armadillo", 3, small_transpose_sum},
                          {"sum(x), 64 elements", "arma::accu", 2, short_sum},
                      });
}
