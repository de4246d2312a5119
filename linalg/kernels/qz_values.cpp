#include <utility>

#include "linalg/kernels/eigenvector_substitution.h"
#include "linalg/kernels/pencil.h"
#include "linalg/kernels/qz.h"

inline namespace arraxis {
namespace kernels {
namespace {

// The eigenvalue alpha / beta.
struct Ratio {
    Complex alpha;
    double beta;
};

struct Pair {
    Complex x;
    Complex y;
};

// A 2-by-2 diagonal block of a or b, divided by the sum of its magnitudes.
struct Block {
    double norm;
    double m11, m12, m21, m22;

    Block(MatrixView<double> a, int first)
        : norm(magnitude_sum(a.row(first).range(first, first + 1)) + std::abs(a(first + 1, first)) +
               std::abs(a(first + 1, first + 1))),
          m11(a(first, first) / norm),
          m12(a(first, first + 1) / norm),
          m21(a(first + 1, first) / norm),
          m22(a(first + 1, first + 1) / norm) {}

    Pair operator*(Pair v) const { return {m11 * v.x + m12 * v.y, m21 * v.x + m22 * v.y}; }
};

Complex inner_product(Pair u, Pair v) { return conjugate(u.x) * v.x + conjugate(u.y) * v.y; }

// The unit vector along v whose first element is real and not negative.
Pair normalised(Pair v) {
    if (v.x == 0) return {0, 1};
    const double length = modulus(Complex(modulus(v.x), modulus(v.y)));
    return {modulus(v.x) / length, conjugate(phase(v.x)) * v.y / length};
}

Pair perpendicular(Pair v) { return {-conjugate(v.y), v.x}; }

// The eigenproblem of a 2-by-2 block whose b is not singular.
struct BlockProblem {
    Block a;
    Block b;

    // Of two real eigenvalues one, of a conjugate pair the one with the positive imaginary part. The origin is moved to
    // the smaller diagonal quotient first, which avoids cancellation.
    Complex eigenvalue() const {
        const bool from_top = std::abs(a.m11 / b.m11) <= std::abs(a.m22 / b.m22);
        const double origin = from_top ? a.m11 / b.m11 : a.m22 / b.m22;
        const double other = from_top ? (a.m22 - origin * b.m22) / b.m22 : (a.m11 - origin * b.m11) / b.m11;
        const double below = a.m21 / (b.m11 * b.m22);
        const double centre = (other - below * b.m12) / 2;
        const double discriminant = centre * centre + below * (a.m12 - origin * b.m12);
        if (discriminant < 0) return {origin + centre, std::sqrt(-discriminant)};
        return origin + (centre + phase(centre) * std::sqrt(discriminant));
    }

    // The eigenvector, from the larger row of a - lambda b.
    Pair eigenvector(Complex lambda) const {
        const Pair from_top{a.m12 - lambda * b.m12, lambda * b.m11 - a.m11};
        const Pair from_bottom{a.m22 - lambda * b.m22, -a.m21};
        const auto size = [](Pair v) { return magnitude(v.x) + magnitude(v.y); };
        return size(from_top) < size(from_bottom) ? from_bottom : from_top;
    }

    // a x and b x are parallel for an eigenvector x, and the longer of them gives the direction more accurately.
    static bool a_gives_direction(Complex lambda) { return magnitude(lambda) > 1; }

    // The diagonal elements of the triangular forms that complex rotations would give.
    std::pair<Ratio, Ratio> conjugate_pair(Complex lambda) const {
        const Pair right = normalised(eigenvector(conjugate(lambda)));
        const Pair left = normalised((a_gives_direction(lambda) ? a : b) * right);
        return {ratio(perpendicular(left), perpendicular(right), lambda), ratio(left, right, conjugate(lambda))};
    }

    Ratio ratio(Pair left, Pair right, Complex lambda) const {
        const Complex in_b = inner_product(left, b * right);
        Complex alpha = inner_product(left, a * right) * conjugate(phase(in_b));
        // The sign of the imaginary part marks the pair, and must survive rounding when the pair is nearly real.
        if (alpha.im * phase(lambda.im) <= 0) alpha.im = lambda.im * modulus(in_b);
        return {a.norm * alpha, b.norm * modulus(in_b)};
    }
};

class EigenvalueReader {
public:
    EigenvalueReader(const Pencil& pencil, double negligible_in_b, VectorView<Complex> alpha, VectorView<double> beta)
        : p_(pencil), negligible_in_b_(negligible_in_b), alpha_(alpha), beta_(beta) {}

    void run() {
        for (int k = p_.order(); k >= 1; --k) {
            if (k > 1 && p_.a(k, k - 1) != 0) {
                read_block(--k);
            } else {
                read_diagonal(k);
            }
        }
    }

private:
    void store(int k, Ratio ratio) {
        alpha_(k) = ratio.alpha;
        beta_(k) = ratio.beta;
    }

    void read_diagonal(int k) { store(k, {phase(p_.b(k, k)) * p_.a(k, k), std::abs(p_.b(k, k))}); }

    void read_block(int first) {
        const int last = first + 1;
        if (std::abs(p_.b(first, first)) <= negligible_in_b_) {
            clear_by_rows(p_.a, first);
        } else if (std::abs(p_.b(last, last)) <= negligible_in_b_) {
            p_.reflect_columns(SmallReflection(p_.a(last, last), p_.a(last, first)), last, 2, last);
        } else {
            const BlockProblem problem{{p_.a, first}, {p_.b, first}};
            const Complex lambda = problem.eigenvalue();
            if (lambda.im != 0) {
                const auto [upper, lower] = problem.conjugate_pair(lambda);
                store(first, upper);
                store(last, lower);
                return;
            }
            const Pair x = problem.eigenvector(lambda);
            p_.reflect_columns(SmallReflection(x.x.re, -x.y.re), last, 2, last);
            clear_by_rows(BlockProblem::a_gives_direction(lambda) ? p_.a : p_.b, first);
        }
        p_.a(last, first) = 0;
        p_.b(last, first) = 0;
        read_diagonal(first);
        read_diagonal(last);
    }

    // Reflects two rows so that the element below guide(first, first) vanishes.
    void clear_by_rows(MatrixView<double> guide, int first) {
        p_.reflect_rows(SmallReflection(guide(first, first), guide(first + 1, first)), first, 2, first);
    }

    Pencil p_;
    double negligible_in_b_;
    VectorView<Complex> alpha_;
    VectorView<double> beta_;
};

// The quasi-triangular matrix beta a - alpha b.
template <class T>
struct ShiftedPencil {
    MatrixView<double> a;
    MatrixView<double> b;
    T alpha;
    double beta;

    T operator()(int row, int col) const { return beta * a(row, col) - alpha * (row <= col ? b(row, col) : 0); }
    bool in_block(int row) const { return beta * a(row, row - 1) != 0; }
    T sum(int row, int first, VectorView<T> x) const {
        return beta * unconjugated_product(a.row(row).range(first, x.size()), x.from(first)) -
               alpha * unconjugated_product(b.row(row).range(first, x.size()), x.from(first));
    }
};

// Overwrites the upper triangle of b with the eigenvectors of the quasi-triangular pencil.
void find_vectors(MatrixView<double> a, MatrixView<double> b, VectorView<Complex> alpha, VectorView<double> beta) {
    const double negligible_in_b = b(b.rows(), 1);
    for (int col = b.cols(); col >= 1; --col) {
        // The system is as small as alpha and beta are, which in a singular pencil may be mere rounding errors.
        const double size = magnitude(alpha(col)) + beta(col);
        const double negligible = negligible_in_b * (size > near_underflow ? size : 1);
        if (col > 1 && a(col, col - 1) != 0) {
            find_vector_of_pair(ShiftedPencil<Complex>{a, b, alpha(col - 1), beta(col - 1)}, col, negligible, b);
            --col;
        } else {
            find_vector(ShiftedPencil<double>{a, b, alpha(col).re, beta(col)}, col, negligible, b);
        }
    }
}

}  // namespace

int qz_values(const int* nm, const int* n, double* a, double* b, double* alfr, double* alfi, double* beta,
              const int* matz, double* z, double* q) {
    const Pencil p = pencil_view(*nm, *n, a, b, *matz, z, q);
    const double negligible_in_b = *n > 1 ? std::exchange(p.b(*n, 1), 0) : 0;
    EigenvalueReader(p, negligible_in_b, vector_view(alfr, alfi, *n), vector_view(beta, *n)).run();
    if (*n > 1) p.b(*n, 1) = negligible_in_b;
    return 0;
}

int qzvec(const int* nm, const int* n, double* a, double* b, const double* alfr, const double* alfi, const double* beta,
          double* z) {
    const MatrixView<double> triangle = matrix_view(b, *n, *n, *nm);
    find_vectors(matrix_view(a, *n, *n, *nm), triangle, vector_view(alfr, alfi, *n), vector_view(beta, *n));
    multiply_by_triangle(matrix_view(z, *n, *n, *nm), triangle);
    return 0;
}

}  // namespace kernels
}  // namespace arraxis
