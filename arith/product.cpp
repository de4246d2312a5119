// The matrix product of full and of sparse operands.
#include "arraxis/product.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "arith/engine/processor.h"
#include "arith/gemm.h"
#include "arraxis/conversions.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "core/arrays.h"
#include "core/pool.h"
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

// The sums of a product as the installed BLAS forms them for operands this small, each element summed from the left:
// dgemv rounds each product and each sum, and dgemm's kernel fuses them. Each is a template of the numbers of rows and
// steps, whose loops the compiler then unrolls, so that the columns of a stay in registers.
template <int m, int k>
void rounded_sums(int n, const double* a, const double* b, double* c) {
    for (int col = 0; col < n; ++col) {
#pragma GCC unroll 4
        for (int row = 0; row < m; ++row) {
            double total = 0;
#pragma GCC unroll 4
            for (int step = 0; step < k; ++step) total += a[row + step * m] * b[step + col * k];
            c[row + col * m] = total;
        }
    }
}

template <int m, int k>
[[gnu::target("fma")]] void fused_sums(int n, const double* a, const double* b, double* c) {
    for (int col = 0; col < n; ++col) {
#pragma GCC unroll 4
        for (int row = 0; row < m; ++row) {
            double total = 0;
#pragma GCC unroll 4
            for (int step = 0; step < k; ++step) total = std::fma(a[row + step * m], b[step + col * k], total);
            c[row + col * m] = total;
        }
    }
}

// The product of small real matrices without a BLAS call, and so never in one of its threads. A column of two or
// three rows is what dgemv gives, other products of two to four rows, columns and steps are what dgemm gives. That
// each form gives the installed BLAS's bits is checked at first use; the step hands over where it does not, and where
// the product is not finite, as the order of the operands would choose among NaNs. It reaches only full 2-d operands
// whose sizes agree, and so leaves every report to the general path.
class SmallProduct {
public:
    static bool reaches(const M<double>& a, const M<double>& b) {
        const std::optional<Form> form = form_of(a.rows(), a.cols(), b.cols());
        if (!form || a.ndims != 2 || b.ndims != 2 || a.cols() != b.rows()) return false;
        if (a.issparse() || b.issparse() || a.pi || b.pi) return false;
        return *form == Form::column ? column_form_agrees() : matrix_form_agrees();
    }

    static M<double> of(const M<double>& a, const M<double>& b) {
        const int m = a.rows(), k = a.cols(), n = b.cols();
        M<double> c = make_array({m, n});
        sums(form_of(m, k, n).value(), m, k)(n, a.pr, b.pr, c.pr);
        return c;
    }

    // Whether the product of reached operands is kept. Every element of each operand is a factor of a term of some
    // sum, and a term that is Inf or NaN leaves its sum Inf or NaN, whatever else is added or fused with it: so a
    // product that is all finite had finite operands, and gives the bits that the BLAS gives. One that is not, from
    // operands that are not finite or from an overflow, goes to the general path. A refused product has no elements,
    // and is kept.
    static bool kept(const M<double>& c) {
        return std::ranges::all_of(real_parts(c), [](double x) { return std::isfinite(x); });
    }

private:
    enum class Form { column, matrix };
    static constexpr int largest = 4;

    using Sums = void(int n, const double* a, const double* b, double* c);

    // The sums of the form for m rows and k steps, each from 2 to 4.
    static Sums* sums(Form form, int m, int k) {
        static constexpr Sums* rounded[3][3] = {{rounded_sums<2, 2>, rounded_sums<2, 3>, rounded_sums<2, 4>},
                                                {rounded_sums<3, 2>, rounded_sums<3, 3>, rounded_sums<3, 4>},
                                                {rounded_sums<4, 2>, rounded_sums<4, 3>, rounded_sums<4, 4>}};
        static constexpr Sums* fused[3][3] = {{fused_sums<2, 2>, fused_sums<2, 3>, fused_sums<2, 4>},
                                              {fused_sums<3, 2>, fused_sums<3, 3>, fused_sums<3, 4>},
                                              {fused_sums<4, 2>, fused_sums<4, 3>, fused_sums<4, 4>}};
        return (form == Form::column ? rounded : fused)[m - 2][k - 2];
    }

    static std::optional<Form> form_of(int m, int k, int n) {
        const auto within = [](int size, int most) { return size >= 2 && size <= most; };
        if (n == 1) return within(m, 3) && within(k, 3) ? std::optional(Form::column) : std::nullopt;
        return within(m, largest) && within(k, largest) && within(n, largest) && has_avx2()
                   ? std::optional(Form::matrix)
                   : std::nullopt;
    }

    static bool column_form_agrees() {
        static const bool agrees = blas_agrees(Form::column);
        return agrees;
    }

    static bool matrix_form_agrees() {
        static const bool agrees = blas_agrees(Form::matrix);
        return agrees;
    }

    // Whether the general path gives the bits of the form on a table of operands of every size that it serves.
    static bool blas_agrees(Form form) {
        std::uint64_t state = 0x2545f4914f6cdd1du;
        const auto next_value = [&] {
            state = state * 6364136223846793005u + 1442695040888963407u;
            return static_cast<double>(state >> 11) / 0x1p50 - 4;
        };
        constexpr int trials = 64;
        for (int m = 2; m <= largest; ++m) {
            for (int k = 2; k <= largest; ++k) {
                for (int n = 1; n <= largest; ++n) {
                    if (form_of(m, k, n) != form) continue;
                    for (int trial = 0; trial < trials; ++trial) {
                        std::array<double, largest * largest> a, b, ours, theirs;
                        for (double& element : a) element = next_value();
                        for (double& element : b) element = next_value();
                        sums(form, m, k)(n, a.data(), b.data(), ours.data());
                        const double one = 1, zero = 0;
                        cmat_gemm("N", "N", &m, &n, &k, &one, a.data(), nullptr, &m, b.data(), nullptr, &k, &zero,
                                  theirs.data(), nullptr, &m);
                        if (std::memcmp(ours.data(), theirs.data(), sizeof(double) * m * n) != 0) return false;
                    }
                }
            }
        }
        return true;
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

// The product of matrices of any kind and size: the BLAS or the sparse product.
M<double> general_product(const M<double>& left, const M<double>& right) {
    M<double> a = left, b = right;
    if (error_2d(a, "*") || error_2d(b, "*")) return x_M;
    if (a.cols() != b.rows()) {
        const auto sizes = [](const M<double>& x) { return std::to_string(x.rows()) + "x" + std::to_string(x.cols()); };
        return fail("*: wrong dimensions of: %s %s, %s %s", a, sizes(a), b, sizes(b));
    }
    if (error_too_large(1.0 * a.rows() * b.cols())) return x_M;
    return unwinding_refusals([&] {
        match_sparse(a, b);
        return a.issparse() ? sparse_product(a, b) : full_product(a, b);
    });
}

}  // namespace

bool small_product_serves(const M<double>& a, const M<double>& b) {
    return SmallProduct::reaches(a, b) && SmallProduct::kept(SmallProduct::of(a, b));
}

// The small product is the one value that this returns, so that it is returned without a copy.
M<double> mtimes(const M<double>& left, const M<double>& right) {
    if (left.size() < 2 || right.size() < 2) return times(left, right);
    if (!SmallProduct::reaches(left, right)) return general_product(left, right);
    M<double> c = unwinding_refusals([&] { return SmallProduct::of(left, right); });
    if (!SmallProduct::kept(c)) c = general_product(left, right);
    return c;
}

}  // namespace arraxis
