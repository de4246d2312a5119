#include "linalg/kernels/qr.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "linalg/kernels/block_reflector.h"
#include "linalg/kernels/householder.h"
#include "linalg/kernels/work_vector.h"

inline namespace arraxis {
namespace kernels {
namespace {

// Chooses the pivot columns among the free ones, whose norms below the finished rows it keeps up to date.
template <class T>
class ColumnPivoting {
public:
    // No column is free.
    ColumnPivoting() = default;

    ColumnPivoting(MatrixView<T> x, VectorView<int> order, VectorView<double> norms, VectorView<double> exact_norms)
        : x_(x), order_(order), norms_(norms), exact_norms_(exact_norms), last_free_(x.cols()) {
        place_fixed_columns();
        for (int col = first_free_; col <= last_free_; ++col) norms_(col) = exact_norms_(col) = norm2(x_.column(col));
    }

    // Returns the column that came to k, which is k itself when none moved.
    int bring_largest_to(int k) {
        if (k < first_free_) return k;
        int best = k;
        double largest = 0;
        for (int col = k; col <= last_free_; ++col) {
            if (norms_(col) > largest) {
                largest = norms_(col);
                best = col;
            }
        }
        if (best == k) return k;
        exchange_columns(k, best);
        norms_(best) = norms_(k);
        exact_norms_(best) = exact_norms_(k);
        return best;
    }

    // Takes row k out of the norms. One that has lost its digits to cancellation is computed afresh, at once or, when
    // the rows below k are not yet up to date, by refresh() once they are. Returns whether any waits for that.
    bool finish_row(int k, bool rows_below_are_current = true) {
        for (int col = std::max(k + 1, first_free_); col <= last_free_; ++col) {
            if (norms_(col) == 0) continue;
            const double remaining = std::fmax(1 - squared_modulus(modulus(x_(k, col)) / norms_(col)), 0);
            if (is_negligible(0.05 * remaining * squared_modulus(norms_(col) / exact_norms_(col)), 1)) {
                if (rows_below_are_current) {
                    norms_(col) = exact_norms_(col) = norm2(x_.column(col).from(k + 1));
                } else {
                    stale_.push_back(col);
                }
            } else {
                norms_(col) *= std::sqrt(remaining);
            }
        }
        return !stale_.empty();
    }

    // Computes afresh the norms that finish_row(k) left waiting.
    void refresh(int k) {
        for (const int col : stale_) norms_(col) = exact_norms_(col) = norm2(x_.column(col).from(k + 1));
        stale_.clear();
    }

private:
    void exchange_columns(int a, int b) {
        exchange(x_.column(a), x_.column(b));
        std::swap(order_(a), order_(b));
    }

    void place_fixed_columns() {
        for (int col = 1; col <= x_.cols(); ++col) {
            const int request = order_(col);
            order_(col) = request < 0 ? -col : col;
            if (request > 0) exchange_columns(first_free_++, col);
        }
        for (int col = x_.cols(); col >= 1; --col) {
            if (order_(col) > 0) continue;
            order_(col) = -order_(col);
            exchange_columns(last_free_--, col);
        }
    }

    MatrixView<T> x_;
    VectorView<int> order_;
    VectorView<double> norms_;
    VectorView<double> exact_norms_;  // each norm as it was when last computed from the elements
    std::vector<int> stale_;
    int first_free_ = 1;
    int last_free_ = 0;
};

// The reflections of columns first to last of a factored matrix, whose vectors start at row `first`.
template <class T>
BlockReflector<T> gather_reflections(MatrixView<T> x, VectorView<T> heads, int first, int last) {
    BlockReflector<T> reflector(x.rows() - first + 1, last - first + 1);
    const MatrixView<T> y = reflector.vectors();
    WorkVector<double> h_storage(reflector.count());
    const VectorView<double> h = h_storage.view();
    for (int j = 1; j <= reflector.count(); ++j) {
        const int k = first + j - 1;
        h(j) = real_part(heads(k));
        if (h(j) == 0) continue;
        y(j, j) = h(j);
        copy(x.column(k).from(k + 1), y.column(j).from(j + 1));
    }
    reflector.gather(h);
    return reflector;
}

// Below this many columns and rows, and with pivoting, the reflections go one by one; above, panels of
// panel_width() columns are factored one by one and the rest of the matrix is updated by their block reflector. A
// panel is factored in halves, down to leaves whose reflections go one by one. The widths are measured: wider panels
// pay only for large matrices, where products of matrices on several threads want a larger inner size.
constexpr int qr_blocked_order = 16;
constexpr int qr_leaf_width = 8;
constexpr int qr_panel_width_pivoted = 32;

int panel_width(int rows, int cols) { return std::min(rows, cols) < 1500 ? 32 : 64; }

bool worth_blocking(int rows, int cols) { return std::min(rows, cols) >= qr_blocked_order; }

// Columns first to last, whose rows above `first` are finished (Elmroth and Gustavson's recursive panel).
template <class T>
void factor_panel(MatrixView<T> x, VectorView<T> heads, int first, int last) {
    if (last - first < qr_leaf_width) {
        factor_qr_unblocked(x.block(first, x.rows(), first, last), heads.range(first, last), VectorView<int>(),
                            VectorView<T>(), false);
        return;
    }
    const int middle = (first + last) / 2;
    factor_panel(x, heads, first, middle);
    gather_reflections(x, heads, first, middle).apply_adjoint_from_left(x.block(first, x.rows(), middle + 1, last));
    factor_panel(x, heads, middle + 1, last);
}

// The same reflections as factor_qr_unblocked: each panel takes them in order, and they reach the columns to its
// right as H' = (H(first) ... H(last))' through products of matrices (Schreiber and Van Loan).
template <class T>
void factor_qr_blocked(MatrixView<T> x, VectorView<T> heads) {
    const int steps = std::min(x.rows(), x.cols());
    const int width = panel_width(x.rows(), x.cols());
    fill(0, heads);
    for (int first = 1; first <= steps; first += width) {
        const int last = std::min(first + width - 1, steps);
        factor_panel(x, heads, first, last);
        if (last == x.cols()) break;
        gather_reflections(x, heads, first, last).apply_adjoint_from_left(x.block(first, x.rows(), last + 1, x.cols()));
    }
}

// A panel of pivoted QR (Quintana-Orti, Sun and Bischof, "A BLAS-3 version of the QR factorization with column
// pivoting", SIAM J. Sci. Comput. 19, 1998). After reflections H(first) ... H(k) the columns to the right are
// A - Y F' for the original A: row k is brought up to date at once, since the norms are updated with it, and so is
// each column as its turn comes, but the rest only when the panel ends. It ends early when a norm must be computed
// afresh from the rows below.
template <class T>
class PivotedPanel {
public:
    PivotedPanel(MatrixView<T> x, VectorView<T> heads, ColumnPivoting<T>& pivoting, int first, int width)
        : x_(x),
          heads_(heads),
          pivoting_(pivoting),
          first_(first),
          width_(std::min(width, x.cols() - first + 1)),
          y_storage_(x.rows() - first + 1, width_),
          f_storage_(x.cols() - first + 1, width_),
          y_(y_storage_.view()),
          f_(f_storage_.view()) {}

    // Returns the column after the last one it finished.
    int factor() {
        int k = first_;
        const int steps = std::min(x_.rows(), x_.cols());
        for (; k <= steps && k < first_ + width_; ++k) {
            bring_largest_to(k);
            heads_(k) = 0;
            if (k == x_.rows()) {
                update_rest();
                return steps + 1;
            }
            update_column(k);
            const VectorView<T> u = x_.column(k).from(k);
            const T diagonal = make_reflector(u);
            const double h = diagonal == 0 ? 0 : real_part(u(1));
            if (h != 0) copy(u, y_.column(reflections_ + 1).from(k - first_ + 1));
            ++reflections_;
            form_f_column(k, h);
            update_row(k);
            if (h == 0) continue;
            heads_(k) = h;
            u(1) = diagonal;
            if (pivoting_.finish_row(k, false)) {
                ++k;
                break;
            }
        }
        update_rest();
        pivoting_.refresh(first_ + reflections_ - 1);
        return k;
    }

private:
    // Row of y and f for column col of x.
    int local(int col) const { return col - first_ + 1; }

    void bring_largest_to(int k) {
        const int best = pivoting_.bring_largest_to(k);
        if (best != k) exchange(f_.row(local(k)), f_.row(local(best)));
    }

    // x(k:end, k) -= Y(k:end, :) F(k, :)'.
    void update_column(int k) {
        multiply(-1, y_.block(local(k), y_.rows(), 1, reflections_), Op::none,
                 f_.block(local(k), local(k), 1, reflections_), Op::adjoint, 1, x_.block(k, x_.rows(), k, k));
    }

    // F(k+1:end, j) = (A' u - F(k+1:end, 1:j-1) Y' u) / h for the new reflection j: the product of its vector with
    // the columns as they are after the reflections before it.
    void form_f_column(int k, double h) {
        const int j = reflections_;
        const MatrixView<T> column = f_.block(local(k + 1), f_.rows(), j, j);
        if (h == 0) return;
        const MatrixView<T> u = y_.block(local(k), y_.rows(), j, j);
        multiply(1 / h, x_.block(k, x_.rows(), k + 1, x_.cols()), Op::adjoint, u, Op::none, 0, column);
        WorkMatrix<T> inner_storage(j - 1, 1);
        const MatrixView<T> inner = inner_storage.view();
        multiply(1, y_.block(local(k), y_.rows(), 1, j - 1), Op::adjoint, u, Op::none, 0, inner);
        multiply(-1 / h, f_.block(local(k + 1), f_.rows(), 1, j - 1), Op::none, inner, Op::none, 1, column);
    }

    // x(k, k+1:end) -= Y(k, :) F(k+1:end, :)'.
    void update_row(int k) {
        multiply(-1, y_.block(local(k), local(k), 1, reflections_), Op::none,
                 f_.block(local(k + 1), f_.rows(), 1, reflections_), Op::adjoint, 1, x_.block(k, k, k + 1, x_.cols()));
    }

    // The rows and columns below and right of the finished ones.
    void update_rest() {
        const int next = first_ + reflections_;
        multiply(-1, y_.block(local(next), y_.rows(), 1, reflections_), Op::none,
                 f_.block(local(next), f_.rows(), 1, reflections_), Op::adjoint, 1, x_.from(next, next));
    }

    MatrixView<T> x_;
    VectorView<T> heads_;
    ColumnPivoting<T>& pivoting_;
    int first_;
    int width_;
    WorkMatrix<T> y_storage_;
    WorkMatrix<T> f_storage_;
    MatrixView<T> y_;
    MatrixView<T> f_;
    int reflections_ = 0;
};

// The same pivots and reflections as factor_qr_unblocked with pivoting.
template <class T>
void factor_pivoted_qr_blocked(MatrixView<T> x, VectorView<T> heads, VectorView<int> order, VectorView<T> work) {
    fill(0, heads);
    ColumnPivoting<T> pivoting(x, order, real_parts(heads), real_parts(work));
    const int steps = std::min(x.rows(), x.cols());
    for (int first = 1; first <= steps;)
        first = PivotedPanel<T>(x, heads, pivoting, first, qr_panel_width_pivoted).factor();
}

template <class T>
void factor_qr(MatrixView<T> x, VectorView<T> heads, VectorView<int> order, VectorView<T> work, bool pivot) {
    if (!worth_blocking(x.rows(), x.cols())) return factor_qr_unblocked(x, heads, order, work, pivot);
    if (pivot) return factor_pivoted_qr_blocked(x, heads, order, work);
    factor_qr_blocked(x, heads);
}

// A factored matrix, seen as the operators Q, Q' and inv(R).
template <class T>
struct QrFactors {
    MatrixView<T> x;
    VectorView<T> heads;

    int reflections() const { return std::min(x.cols(), x.rows() - 1); }

    void apply_reflection(int k, VectorView<T> y) const {
        const double head = real_part(heads(k));
        if (head == 0) return;
        const VectorView<T> tail = x.column(k).from(k + 1);
        const T projection = head * y(k) + inner_product(tail, y.from(k + 1));
        y(k) -= projection;
        axpy(-projection / head, tail, y.from(k + 1));
    }

    void apply_q(VectorView<T> y) const {
        for (int k = reflections(); k >= 1; --k) apply_reflection(k, y);
    }

    void apply_q_adjoint(VectorView<T> y) const {
        for (int k = 1; k <= reflections(); ++k) apply_reflection(k, y);
    }

    // Returns the last column with a zero on the diagonal, or 0 when it has solved R b = y in place.
    int solve_r(VectorView<T> b) const {
        for (int k = x.cols(); k >= 1; --k) {
            if (x(k, k) == 0) return k;
        }
        back_substitute(x.block(1, x.cols(), 1, x.cols()), b);
        return 0;
    }
};

template <class T>
struct QrResults {
    Pointer<T> qy, qty, b, rsd, xb;
};

template <class T>
int apply_factors(const QrFactors<T>& factors, VectorView<T> y, const QrResults<T>& results, int job) {
    const int n = y.size();
    const int k = factors.x.cols();
    const VectorView<T> qy(results.qy, n), qty(results.qty, n), b(results.b, k), rsd(results.rsd, n), xb(results.xb, n);
    const bool wants_qy = job / qr_job_qy != 0;
    const bool wants_qty = job % qr_job_qy != 0;
    const bool wants_b = job % qr_job_qty / qr_job_b != 0;
    const bool wants_rsd = job % qr_job_b / qr_job_rsd != 0;
    const bool wants_xb = job % qr_job_rsd != 0;

    if (wants_qy) copy(y, qy);
    if (wants_qty) copy(y, qty);
    if (wants_qy) factors.apply_q(qy);
    if (wants_qty) factors.apply_q_adjoint(qty);

    // Every part of qty is handed on before anything that may share its array is changed.
    if (wants_b) copy(qty.first(k), b);
    if (wants_xb) copy(qty.first(k), xb);
    if (wants_rsd) {
        copy(qty.from(k + 1), rsd.from(k + 1));
        fill(0, rsd.first(k));
        factors.apply_q(rsd);
    }
    if (wants_xb) {
        fill(0, xb.from(k + 1));
        factors.apply_q(xb);
    }
    return wants_b ? factors.solve_r(b) : 0;
}

}  // namespace

// Until a column's turn has come, its element of `heads` holds its norm.
template <class T>
void factor_qr_unblocked(MatrixView<T> x, VectorView<T> heads, VectorView<int> order, VectorView<T> work, bool pivot) {
    fill(0, heads);
    auto pivoting = pivot ? ColumnPivoting<T>(x, order, real_parts(heads), real_parts(work)) : ColumnPivoting<T>();
    for (int k = 1; k <= std::min(x.rows(), x.cols()); ++k) {
        pivoting.bring_largest_to(k);
        heads(k) = 0;
        if (k == x.rows()) break;
        const VectorView<T> u = x.column(k).from(k);
        const T diagonal = make_reflector(u);
        if (diagonal == 0) continue;
        reflect_from_left(u, real_part(u(1)), x.from(k, k + 1));
        pivoting.finish_row(k);
        heads(k) = u(1);
        u(1) = diagonal;
    }
}

template void factor_qr_unblocked(MatrixView<double>, VectorView<double>, VectorView<int>, VectorView<double>, bool);
template void factor_qr_unblocked(MatrixView<Complex>, VectorView<Complex>, VectorView<int>, VectorView<Complex>, bool);

template <class T>
void form_q_unblocked(MatrixView<T> x, VectorView<T> heads, MatrixView<T> q) {
    set_identity(q);
    const QrFactors<T> factors{x, heads};
    for (int col = 1; col <= q.cols(); ++col) {
        for (int k = std::min(col, factors.reflections()); k >= 1; --k) factors.apply_reflection(k, q.column(col));
    }
}

template void form_q_unblocked(MatrixView<double>, VectorView<double>, MatrixView<double>);
template void form_q_unblocked(MatrixView<Complex>, VectorView<Complex>, MatrixView<Complex>);

// Q e(col) = H(1) ... H(col) e(col), since the later reflections leave e(col) as it is. Blocked, from the last panel
// back: the panel starting at `first` changes only rows and columns from `first` on.
template <class T>
void form_q(MatrixView<T> x, VectorView<T> heads, MatrixView<T> q) {
    if (!worth_blocking(x.rows(), std::min(x.cols(), q.cols()))) return form_q_unblocked(x, heads, q);
    set_identity(q);
    const int reflections = QrFactors<T>{x, heads}.reflections();
    const int width = panel_width(q.rows(), q.cols());
    const int panels = (reflections + width - 1) / width;
    for (int panel = panels; panel >= 1; --panel) {
        const int first = (panel - 1) * width + 1;
        if (first > q.cols()) continue;
        const int last = std::min(first + width - 1, reflections);
        gather_reflections(x, heads, first, last).apply_from_left(q.block(first, q.rows(), first, q.cols()));
    }
}

template void form_q(MatrixView<double>, VectorView<double>, MatrixView<double>);
template void form_q(MatrixView<Complex>, VectorView<Complex>, MatrixView<Complex>);

int dqrdc(double* x, const int* ldx, const int* n, const int* p, double* qraux, int* jpvt, double* work,
          const int* job) {
    factor_qr(matrix_view(x, *n, *p, *ldx), vector_view(qraux, *p), vector_view(jpvt, *p), vector_view(work, *p),
              *job != 0);
    return 0;
}

int zqrdc(double* xr, double* xi, const int* ldx, const int* n, const int* p, double* qrauxr, double* qrauxi, int* jpvt,
          double* workr, double* worki, const int* job) {
    factor_qr(matrix_view(xr, xi, *n, *p, *ldx), vector_view(qrauxr, qrauxi, *p), vector_view(jpvt, *p),
              vector_view(workr, worki, *p), *job != 0);
    return 0;
}

int dqrsl(double* x, const int* ldx, const int* n, const int* k, const double* qraux, const double* y, double* qy,
          double* qty, double* b, double* rsd, double* xb, const int* job, int* info) {
    *info = apply_factors<double>({matrix_view(x, *n, *k, *ldx), vector_view(qraux, *k)}, vector_view(y, *n),
                                  {qy, qty, b, rsd, xb}, *job);
    return 0;
}

int zqrsl(double* xr, double* xi, const int* ldx, const int* n, const int* k, const double* qrauxr,
          const double* qrauxi, const double* yr, const double* yi, double* qyr, double* qyi, double* qtyr,
          double* qtyi, double* br, double* bi, double* rsdr, double* rsdi, double* xbr, double* xbi, const int* job,
          int* info) {
    *info = apply_factors<Complex>({matrix_view(xr, xi, *n, *k, *ldx), vector_view(qrauxr, qrauxi, *k)},
                                   vector_view(yr, yi, *n),
                                   {{qyr, qyi}, {qtyr, qtyi}, {br, bi}, {rsdr, rsdi}, {xbr, xbi}}, *job);
    return 0;
}

}  // namespace kernels
}  // namespace arraxis
