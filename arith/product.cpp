// The matrix product of full and of sparse operands.
#include "arraxis/product.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "arith/gemm.h"
#include "arraxis/conversions.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "core/arrays.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

M<double> full_product(const M<double>& a, const M<double>& b) {
    const int m = a.rows(), n = b.cols(), k = a.cols();
    const double one = 1, zero = 0;
    M<double> c = make_array({m, n}, a.isc() || b.isc());
    cmat_gemm("N", "N", &m, &n, &k, &one, a.pr, a.pi, &m, b.pr, b.pi, &k, &zero, c.pr, c.pi, &m);
    return c;
}

// The product of a real matrix of two or three rows and columns with a real column, without a BLAS call. For so few
// rows the installed dgemv sums the products of each row from the left, one rounding at a time, into a zeroed result;
// that is checked at first use, and the step hands over if it does not hold, or if an operand is not finite, where the
// order of operands would choose among NaNs.
class SmallProduct {
public:
    static bool serves(const M<double>& a, const M<double>& b) {
        const bool small =
            a.rows() >= 2 && a.rows() <= largest && a.cols() >= 2 && a.cols() <= largest && b.cols() == 1;
        return small && !a.issparse() && !b.issparse() && !a.pi && !b.pi && finite(a) && finite(b) && blas_agrees();
    }

    static M<double> of(const M<double>& a, const M<double>& b) {
        M<double> c = make_array({a.rows(), 1});
        multiply(a.rows(), a.cols(), a.pr, b.pr, c.pr);
        return c;
    }

private:
    static constexpr int largest = 3;

    static bool finite(const M<double>& x) {
        return std::ranges::all_of(real_parts(x), [](double element) { return std::isfinite(element); });
    }

    static void multiply(int m, int k, const double* a, const double* x, double* y) {
        for (int row = 0; row < m; ++row) {
            double total = 0;
            for (int col = 0; col < k; ++col) total += a[row + col * m] * x[col];
            y[row] = 0 + total;
        }
    }

    // Whether the installed BLAS gives the bits of multiply on a table of operands of every size served.
    static bool blas_agrees() {
        static const bool agrees = [] {
            std::uint64_t state = 0x2545f4914f6cdd1du;
            const auto next_value = [&] {
                state = state * 6364136223846793005u + 1442695040888963407u;
                return static_cast<double>(state >> 11) / 0x1p50 - 4;
            };
            constexpr int trials = 256;
            for (int m = 2; m <= largest; ++m) {
                for (int k = 2; k <= largest; ++k) {
                    for (int trial = 0; trial < trials; ++trial) {
                        std::array<double, largest * largest> a;
                        std::array<double, largest> x, ours, theirs;
                        for (double& element : a) element = next_value();
                        for (double& element : x) element = next_value();
                        multiply(m, k, a.data(), x.data(), ours.data());
                        const int n = 1;
                        const double one = 1, zero = 0;
                        cmat_gemm("N", "N", &m, &n, &k, &one, a.data(), nullptr, &m, x.data(), nullptr, &k, &zero,
                                  theirs.data(), nullptr, &m);
                        if (std::memcmp(ours.data(), theirs.data(), sizeof(double) * m) != 0) return false;
                    }
                }
            }
            return true;
        }();
        return agrees;
    }
};

// For each column the index of its first entry, and after the last the number of entries.
std::vector<int> column_starts(const M<double>& x) {
    std::vector<int> starts(std::size_t{1} + x.cols());
    int entry = 0;
    for (int col = 0; col < x.cols(); ++col) {
        const int column_end = (col + 1) * x.rows();
        while (entry < x.nnz && x.ir[entry] < column_end) ++entry;
        starts[col + 1] = entry;
    }
    return starts;
}

// One column of a sparse product while its terms are being added, in a Number that is double or Complex.
template <class Number>
class ColumnSum {
public:
    explicit ColumnSum(int height) : sums_(height), touched_(height) {}

    void add(int row, Number term) {
        if (!touched_[row]) {
            touched_[row] = true;
            rows_.push_back(row);
        }
        sums_[row] += term;
    }

    // Hands over every row that had a term, even if the terms cancel, and starts afresh.
    void move_to(SparseBuilder& result, int first_position) {
        order_rows();
        for (const int row : rows_) {
            result.add(first_position + row, sums_[row]);
            sums_[row] = 0;
            touched_[row] = false;
        }
        rows_.clear();
    }

private:
    // In a well-filled column, looking at every row costs less than sorting.
    void order_rows() {
        constexpr std::size_t rows_seen_for_one_sorted = 16;
        if (rows_.size() * rows_seen_for_one_sorted < touched_.size()) {
            std::ranges::sort(rows_);
            return;
        }
        rows_.clear();
        for (int row = 0; row < std::ssize(touched_); ++row) {
            if (touched_[row]) rows_.push_back(row);
        }
    }

    std::vector<Number> sums_;
    std::vector<char> touched_;
    std::vector<int> rows_;
};

template <class Number>
Number entry_of(const M<double>& x, int k) {
    if constexpr (std::is_same_v<Number, double>) {
        return x.pr[k];
    } else {
        return stored_value(x, k);
    }
}

// Gustavson's method: a column of the product combines the columns of a that the entries of b's column select.
template <class Left, class Right>
M<double> sparse_product_of(const M<double>& a, const M<double>& b) {
    const int height = a.rows(), inner = a.cols();
    const std::vector<int> starts = column_starts(a);
    ColumnSum<decltype(Left() * Right())> column(height);
    SparseBuilder result;
    for (int entry = 0; entry < b.nnz;) {
        const int col = b.ir[entry] / inner;
        for (; entry < b.nnz && b.ir[entry] < (col + 1) * inner; ++entry) {
            const int selected = b.ir[entry] - col * inner;
            const Right weight = entry_of<Right>(b, entry);
            for (int k = starts[selected]; k < starts[selected + 1]; ++k) {
                column.add(a.ir[k] - selected * height, entry_of<Left>(a, k) * weight);
            }
        }
        column.move_to(result, col * height);
    }
    return result.finish({height, b.cols()}, a.isc() || b.isc());
}

M<double> sparse_product(const M<double>& a, const M<double>& b) {
    if (a.isc()) return b.isc() ? sparse_product_of<Complex, Complex>(a, b) : sparse_product_of<Complex, double>(a, b);
    return b.isc() ? sparse_product_of<double, Complex>(a, b) : sparse_product_of<double, double>(a, b);
}

}  // namespace

M<double> operator*(M<double> a, M<double> b) {
    if (a.size() < 2 || b.size() < 2) return times(a, b);
    if (error_2d(a, "*") || error_2d(b, "*")) return x_M;
    if (a.cols() != b.rows()) {
        const auto sizes = [](const M<double>& x) { return std::to_string(x.rows()) + "x" + std::to_string(x.cols()); };
        return fail("*: wrong dimensions of: %s %s, %s %s", a, sizes(a), b, sizes(b));
    }
    if (error_too_large(1.0 * a.rows() * b.cols())) return x_M;
    if (SmallProduct::serves(a, b)) return SmallProduct::of(a, b);
    match_sparse(a, b);
    return a.issparse() ? sparse_product(a, b) : full_product(a, b);
}

M<double> mtimes(const M<double>& a, const M<double>& b) { return a * b; }

}  // namespace arraxis
