#include "linalg/kernels/balancing.h"

#include "linalg/kernels/level1.h"

inline namespace arraxis {
namespace kernels {
namespace {

constexpr double radix = 2;
constexpr int most_reductions = 1024;     // ends the search for a factor when a norm is infinite
constexpr double worthwhile_gain = 0.95;  // a factor must shrink the two norms to less than this share

template <class T>
bool is_zero_except(VectorView<T> x, int first, int last, int exception) {
    for (int k = first; k <= last; ++k) {
        if (k != exception && magnitude(x(k)) != 0) return false;
    }
    return true;
}

template <class T>
double magnitude_sum_except(VectorView<T> x, int first, int last, int exception) {
    double sum = 0;
    for (int k = first; k <= last; ++k) {
        if (k != exception) sum += magnitude(x(k));
    }
    return sum;
}

// The power of the radix by which to multiply a column and divide its row; 1 when little would be gained.
double balancing_factor(double column_norm, double row_norm) {
    if (column_norm == 0 || row_norm == 0) return 1;
    const double norms_before = column_norm + row_norm;
    double factor = 1;
    while (column_norm < row_norm / radix) {
        column_norm *= radix * radix;
        factor *= radix;
    }
    for (int k = 0; k < most_reductions && column_norm >= row_norm * radix; ++k) {
        column_norm /= radix * radix;
        factor /= radix;
    }
    return (column_norm + row_norm) / factor < worthwhile_gain * norms_before ? factor : 1;
}

template <class T>
struct Balancer {
    MatrixView<T> a;
    VectorView<double> record;
    int& low;
    int& high;

    void run() {
        low = 1;
        high = a.cols();
        while (push_row_down()) {
        }
        while (low < high && push_column_left()) {
        }
        fill(1, record.range(low, high));
        while (even_out_norms()) {
        }
    }

    void permute(int from, int to) {
        record(to) = from;
        exchange(a.column(from).first(high), a.column(to));
        exchange(a.row(from).from(low), a.row(to).from(low));
    }

    // Takes out of the block its last row that has nothing beside the diagonal; false when there is none.
    bool push_row_down() {
        if (high <= 1) return false;
        for (int row = high; row >= 1; --row) {
            if (!is_zero_except(a.row(row), 1, high, row)) continue;
            permute(row, high);
            --high;
            return true;
        }
        return false;
    }

    // Likewise for its first such column.
    bool push_column_left() {
        for (int col = low; col <= high; ++col) {
            if (!is_zero_except(a.column(col), low, high, col)) continue;
            permute(col, low);
            ++low;
            return true;
        }
        return false;
    }

    // One sweep over the block; false when it changed nothing.
    bool even_out_norms() {
        bool changed = false;
        for (int k = low; k <= high; ++k) {
            const double factor = balancing_factor(magnitude_sum_except(a.column(k), low, high, k),
                                                   magnitude_sum_except(a.row(k), low, high, k));
            if (factor == 1 || !std::isnormal(factor) || !std::isnormal(record(k) * factor)) continue;
            record(k) *= factor;
            const T diagonal = a(k, k);  // could leave the range between the two scalings
            scale(1 / factor, a.row(k).from(low));
            scale(factor, a.column(k).first(high));
            a(k, k) = diagonal;
            changed = true;
        }
        return changed;
    }
};

template <class T>
void undo_balancing(VectorView<double> record, int low, int high, MatrixView<T> z) {
    const auto undo_exchange = [&](int row) { exchange(z.row(row), z.row(static_cast<int>(record(row)))); };
    for (int row = low; row <= high; ++row) scale(record(row), z.row(row));
    for (int row = low - 1; row >= 1; --row) undo_exchange(row);
    for (int row = high + 1; row <= z.rows(); ++row) undo_exchange(row);
}

}  // namespace

int balanc(const int* nm, const int* n, double* a, int* low, int* igh, double* scale) {
    Balancer<double>{matrix_view(a, *n, *n, *nm), vector_view(scale, *n), *low, *igh}.run();
    return 0;
}

int cbal(const int* nm, const int* n, double* ar, double* ai, int* low, int* igh, double* scale) {
    Balancer<Complex>{matrix_view(ar, ai, *n, *n, *nm), vector_view(scale, *n), *low, *igh}.run();
    return 0;
}

int balbak(const int* nm, const int* n, const int* low, const int* igh, const double* scale, const int* m, double* z) {
    undo_balancing(vector_view(scale, *n), *low, *igh, matrix_view(z, *n, *m, *nm));
    return 0;
}

int cbabk2(const int* nm, const int* n, const int* low, const int* igh, const double* scale, const int* m, double* zr,
           double* zi) {
    undo_balancing(vector_view(scale, *n), *low, *igh, matrix_view(zr, zi, *n, *m, *nm));
    return 0;
}

}  // namespace kernels
}  // namespace arraxis
