// The matrix product of full and of sparse operands.
#include "arraxis/product.h"

#include <algorithm>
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

M<double> mtimes(const M<double>& left, const M<double>& right) {
    if (left.size() < 2 || right.size() < 2) return times(left, right);
    M<double> a = left, b = right;
    if (error_2d(a, "*") || error_2d(b, "*")) return x_M;
    if (a.cols() != b.rows()) {
        const auto sizes = [](const M<double>& x) { return std::to_string(x.rows()) + "x" + std::to_string(x.cols()); };
        return fail("*: wrong dimensions of: %s %s, %s %s", a, sizes(a), b, sizes(b));
    }
    if (error_too_large(1.0 * a.rows() * b.cols())) return x_M;
    match_sparse(a, b);
    return a.issparse() ? sparse_product(a, b) : full_product(a, b);
}

}  // namespace arraxis
