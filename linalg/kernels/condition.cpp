// The condition estimate of Cline, Moler, Stewart and Wilkinson (SIAM J. Numer. Anal. 16, 1979): solve A' y = e for
// an e that makes y large, then A z = y; norm(z) / norm(y) is close to norm(inv(A)).
#include <cmath>

#include "linalg/kernels/level1.h"
#include "linalg/kernels/lu.h"

inline namespace arraxis {
namespace kernels {
namespace {

// The next element of e points away from z. In the complex estimate the phases accumulate.
double turned_against(double e, double z) { return z == 0 ? e : std::copysign(e, -z); }
Complex turned_against(Complex e, Complex z) { return e * phase(-z); }

// An accumulated phase can turn e towards z; if they cancel in the last step, a tiny pivot there goes unseen.
template <class T>
bool cancels(T difference, T e) {
    return magnitude(difference) < 1e-8 * magnitude(e);
}

// All four triangular solves run in place in z, which is scaled down whenever it might overflow.
template <class T>
class ConditionEstimator {
public:
    ConditionEstimator(MatrixView<T> lu, VectorView<int> pivots, VectorView<T> z) : lu_(lu), pivots_(pivots), z_(z) {}

    double reciprocal_of_inverse_norm() {
        solve_upper_adjoint();
        normalise();
        solve_lower_adjoint();
        normalise();
        shrinkage_ = 1;
        solve_lower();
        normalise();
        solve_upper();
        normalise();
        return shrinkage_;
    }

private:
    void rescale(double factor) {
        scale(factor, z_);
        shrinkage_ *= factor;
    }

    void normalise() { rescale(1 / magnitude_sum(z_)); }

    // Rescales z so that the magnitude of `value` would not exceed the bound, and returns the factor.
    double limit(T value, double bound) {
        if (!(magnitude(value) > bound)) return 1;
        const double factor = bound / magnitude(value);
        rescale(factor);
        return factor;
    }

    T divided_by_pivot(T value, T pivot) const { return pivot == 0 ? T(1) : value / pivot; }

    // How large the solution grows if element k is chosen to solve for the right-hand side `target`.
    double growth(int k, T target) const {
        const T candidate = divided_by_pivot(target, conjugate(lu_(k, k)));
        double sum = magnitude(target);
        for (int col = k + 1; col <= lu_.cols(); ++col) sum += magnitude(z_(col) + candidate * conjugate(lu_(k, col)));
        return sum;
    }

    void solve_upper_adjoint() {
        fill(0, z_);
        T e = 1;
        for (int k = 1; k <= lu_.cols(); ++k) {
            e = turned_against(e, z_(k));
            e *= limit(e - z_(k), magnitude(lu_(k, k)));
            const T with_plus = e - z_(k);
            const T with_minus = -e - z_(k);
            const bool minus_is_better =
                k < lu_.cols() ? growth(k, with_plus) < growth(k, with_minus) : cancels(with_plus, e);
            z_(k) = divided_by_pivot(minus_is_better ? with_minus : with_plus, conjugate(lu_(k, k)));
            axpy_conjugate(z_(k), lu_.row(k).from(k + 1), z_.from(k + 1));
        }
    }

    void solve_lower_adjoint() {
        for (int k = lu_.cols(); k >= 1; --k) {
            z_(k) += inner_product(lu_.column(k).from(k + 1), z_.from(k + 1));
            limit(z_(k), 1);
            swap_elements(z_(k), z_(pivots_(k)));
        }
    }

    void solve_lower() {
        for (int k = 1; k <= lu_.cols(); ++k) {
            swap_elements(z_(k), z_(pivots_(k)));
            axpy(z_(k), lu_.column(k).from(k + 1), z_.from(k + 1));
            limit(z_(k), 1);
        }
    }

    void solve_upper() {
        for (int k = lu_.cols(); k >= 1; --k) {
            limit(z_(k), magnitude(lu_(k, k)));
            z_(k) = divided_by_pivot(z_(k), lu_(k, k));
            axpy(-z_(k), lu_.column(k).first(k - 1), z_);
        }
    }

    MatrixView<T> lu_;
    VectorView<int> pivots_;
    VectorView<T> z_;
    double shrinkage_ = 1;  // the product of the factors by which z has been scaled
};

template <class T>
double factor_and_estimate(MatrixView<T> a, VectorView<int> pivots, VectorView<T> z) {
    double norm = 0;
    for (int col = 1; col <= a.cols(); ++col) norm = std::fmax(norm, magnitude_sum(a.column(col)));
    factor_lu(a, pivots);
    const double reciprocal = ConditionEstimator<T>(a, pivots, z).reciprocal_of_inverse_norm();
    return norm == 0 ? 0 : reciprocal / norm;
}

}  // namespace

int dgeco(double* a, const int* lda, const int* n, int* ipvt, double* rcond, double* z) {
    *rcond = factor_and_estimate(matrix_view(a, *n, *n, *lda), vector_view(ipvt, *n), vector_view(z, *n));
    return 0;
}

int zgeco(double* ar, double* ai, const int* lda, const int* n, int* ipvt, double* rcond, double* zr, double* zi) {
    *rcond = factor_and_estimate(matrix_view(ar, ai, *n, *n, *lda), vector_view(ipvt, *n), vector_view(zr, zi, *n));
    return 0;
}

}  // namespace kernels
}  // namespace arraxis
