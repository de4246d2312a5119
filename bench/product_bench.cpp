// The matrix product.
#include <armadillo>
#include <string>

#include "arraxis.h"
#include "bench/harness.h"

namespace {

bench::Measurement full_product(int order, int columns) {
    // The peers get copies of the same values. One column turns the product into matrix times
    // vector, as in the row for a * x.
    const M<double> a = randM(order, order), b = randM(order, columns);
    const arma::mat peer_a(a.addr(), order, order), peer_b(b.addr(), order, columns);
    // Armadillo's product is an unevaluated expression; building an arma::mat from it makes the
    // work happen.
    return bench::race([&] { bench::keep(a * b); }, [&] { bench::keep(arma::mat(peer_a * peer_b)); });
}

// A product and a determinant of the size that a translated program meets in its loops.
bench::Measurement small_product(int columns) {
    const M<double> a = randM(3, 3), b = randM(3, columns);
    const arma::mat peer_a(a.addr(), 3, 3), peer_b(b.addr(), 3, columns);
    return bench::race([&] { bench::keep(a * b); }, [&] { bench::keep(arma::mat(peer_a * peer_b)); });
}

// keep takes each determinant, or the compiler could drop a result that nothing reads.
bench::Measurement small_determinant() {
    const M<double> a = randM(3, 3);
    const arma::mat peer(a.addr(), 3, 3);
    return bench::race([&] { bench::keep(det(a)); }, [&] { bench::keep(arma::det(peer)); });
}

bench::Measurement sparse_square(int order, int entries) {
    // sprandu wants a density: 100000 / 20000 / 20000 = 0.00025. The leading 1.0 keeps the
    // divisions from being done in integers, which would give 0.
    const arma::sp_mat peer = arma::sprandu(order, order, 1.0 * entries / order / order);
    // Sized by the entries the peer really holds, not by the number asked for.
    M<double> a(0, static_cast<int>(peer.n_nonzero), order, order);
    int k = 0;
    // Armadillo iterates column by column with rows ascending, so the indices are written in
    // ascending order.
    for (auto entry = peer.begin(); entry != peer.end(); ++entry, ++k) {
        // An entry is stored under one index from 0 down the columns: row 5 of column 2 becomes
        // 40005. The largest possible, 399999999, still fits an int.
        a.getindex()[k] = static_cast<int>(entry.row() + entry.col() * order);
        a.spaddr()[k] = *entry;
    }
    return bench::race([&] { bench::keep(a * a); }, [&] { bench::keep(arma::sp_mat(peer * peer)); });
}

}  // namespace

int main(int argc, char** argv) {
    // The rows keep just the pointer from c_str(), so this string must live until run returns.
    const std::string small_peer = bench::small_step_peer("Armadillo");
    return bench::run(argc, argv,
                      {
                          {"a * b, order 1000", "Armadillo", 1.1, [] { return full_product(1000, 1000); }},
                          {"a * x, order 1000", "Armadillo", bench::no_target, [] { return full_product(1000, 1); }},
                          {"s * s, sparse of order 20000", "Armadillo", bench::no_target,
                           [] { return sparse_square(20000, 100000); }},
                          {"a * b, 3 x 3 times 3 x 1", small_peer.c_str(), 3, [] { return small_product(1); }},
                          {"a * b, 3 x 3 times 3 x 3", small_peer.c_str(), 3, [] { return small_product(3); }},
                          {"det(a), 3 x 3", small_peer.c_str(), 3, small_determinant},
                      });
}
