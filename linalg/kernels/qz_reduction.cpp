#include "linalg/kernels/householder.h"
#include "linalg/kernels/iteration.h"
#include "linalg/kernels/pencil.h"
#include "linalg/kernels/qz.h"

inline namespace arraxis {
namespace kernels {
namespace {

void triangularise_b(const Pencil& p) {
    for (int k = 1; k < p.order(); ++k) {
        const VectorView<double> u = p.b.column(k).from(k);
        if (magnitude_sum(u.from(2)) == 0) continue;
        const double diagonal = make_reflector(u);
        reflect_from_left(u, u(1), p.b.from(k, k + 1));
        reflect_from_left(u, u(1), p.a.from(k, 1));
        reflect_from_left(u, u(1), p.q.from(k, 1));
        fill(0, u);
        u(1) = diagonal;
    }
}

void reduce_a_to_hessenberg(const Pencil& p) {
    const int n = p.order();
    for (int col = 1; col <= n - 2; ++col) {
        for (int row = n - 1; row > col; --row) {
            if (p.a(row, col) == 0 && p.a(row + 1, col) == 0) continue;
            p.clear_below_in_a(row, col, 2);
            p.clear_left_in_b(row + 1, 2, n);
        }
    }
}

// The infinity norm, or 1 for a zero matrix.
double reference_norm(MatrixView<double> a) {
    double norm = 0;
    for (int row = 1; row <= a.rows(); ++row) norm = std::max(norm, magnitude_sum(a.row(row)));
    return norm == 0 ? 1 : norm;
}

// The trailing 2-by-2 block of a / b, in the form of each column of a and b divided by the diagonal element of b.
struct Corner {
    double a33;
    double a34;
    double a43;
    double a44;
    double b34;

    // The eigenvalues are centre() +- sqrt(discriminant()).
    double centre() const { return (a33 + a44 - a43 * b34) / 2; }

    // Formed about a44, as about 0 it would lose half the digits of the distance between close eigenvalues.
    double discriminant() const {
        const double offset = (a33 - a44 - a43 * b34) / 2;
        return offset * offset + a43 * (a34 - b34 * a44);
    }

    double nearer_real_eigenvalue() const {
        const double radius = std::sqrt(discriminant());
        return std::abs(centre() - radius - a44) < std::abs(centre() + radius - a44) ? centre() - radius
                                                                                     : centre() + radius;
    }
};

class QzIteration {
public:
    QzIteration(const Pencil& pencil, double tolerance)
        : p_(pencil),
          a_(pencil.a),
          b_(pencil.b),
          negligible_in_a_(tolerance * reference_norm(a_)),
          negligible_in_b_(tolerance * reference_norm(b_)) {}

    double negligible_in_b() const { return negligible_in_b_; }

    // Returns 0, or the index of the eigenvalue at which the sweeps ran out.
    int run() {
        int sweeps_left = sweeps_per_row * p_.order();
        int sweeps = 0;
        for (int last = p_.order(); last > 2;) {
            const int first = split_off_block(last);
            if (p_.z.empty()) {
                p_.top = first;
                p_.right = last;
            }
            if (first >= last - 1) {
                last = first - 1;
                sweeps = 0;
            } else if (is_infinite_at(first)) {
                deflate_infinite_eigenvalue(first);
            } else if (sweeps_left == 0) {
                return last;
            } else if (step(first, last, sweeps)) {
                ++sweeps;
                --sweeps_left;
            }
        }
        return 0;
    }

private:
    static constexpr int sweeps_before_ad_hoc_shift = 10;

    // Returns the first row of the unreduced block that ends at `last`.
    int split_off_block(int last) {
        int first = last;
        while (first > 1 && !(std::abs(a_(first, first - 1)) <= negligible_in_a_)) --first;
        if (first > 1) a_(first, first - 1) = 0;
        return first;
    }

    bool is_infinite_at(int k) const { return std::abs(b_(k, k)) <= negligible_in_b_; }

    void deflate_infinite_eigenvalue(int k) {
        b_(k, k) = 0;
        p_.clear_below_in_a(k, k, 2);
    }

    double divisor(int k) const { return std::abs(b_(k, k)) < negligible_in_b_ ? negligible_in_b_ : b_(k, k); }

    Corner corner(int last) const {
        const double b33 = divisor(last - 1);
        const double b44 = divisor(last);
        return {a_(last - 1, last - 1) / b33, a_(last - 1, last) / b44, a_(last, last - 1) / b33, a_(last, last) / b44,
                b_(last - 1, last) / b44};
    }

    // Makes one sweep, or splits the block at an infinite eigenvalue and returns false.
    bool step(int first, int last, int sweeps) {
        const Corner shifts = corner(last);
        if (sweeps == sweeps_before_ad_hoc_shift) {
            sweep(SmallReflection(0, 1, 1.1605), 3, first, last);
        } else if (shifts.discriminant() < 0) {
            sweep(double_shift(shifts, first), 3, first, last);
        } else {
            return single_shift_step(shifts.nearer_real_eigenvalue(), first, last);
        }
        return true;
    }

    bool single_shift_step(double shift, int first, int last) {
        int start = last - 2;
        while (start > first && !can_start_at(start, shift)) --start;
        if (start > first) a_(start, start - 1) = -a_(start, start - 1);
        if (is_infinite_at(start)) {
            deflate_infinite_eigenvalue(start);
            return false;
        }
        const double pivot = b_(start, start);
        sweep(SmallReflection(a_(start, start) / pivot - shift, a_(start + 1, start) / pivot), 2, start, last);
        return true;
    }

    // Whether a sweep that starts at row k would disturb column k - 1 of a by a negligible amount.
    bool can_start_at(int k, double shift) const {
        const double shifted = a_(k, k) - (is_infinite_at(k) ? 0 : shift * b_(k, k));
        return std::abs(a_(k, k - 1)) <= std::abs(shifted / a_(k + 1, k)) * negligible_in_a_;
    }

    // The reflection of the first column of the product of the two shifted matrices.
    SmallReflection double_shift(const Corner& c, int k) const {
        const double b22 = divisor(k + 1);
        const double a11 = a_(k, k) / b_(k, k);
        const double a21 = a_(k + 1, k) / b_(k, k);
        const double a12 = a_(k, k + 1) / b22;
        const double a22 = a_(k + 1, k + 1) / b22;
        const double b12 = b_(k, k + 1) / b22;
        return {((c.a33 - a11) * (c.a44 - a11) - c.a34 * c.a43 + c.a43 * c.b34 * a11) / a21 + a12 - a11 * b12,
                (a22 - a11) - a21 * b12 - (c.a33 - a11) - (c.a44 - a11) + c.a43 * c.b34, a_(k + 2, k + 1) / b22};
    }

    // Starts a bulge that spans `width` rows, and chases it out at the bottom.
    void sweep(const SmallReflection& opening, int width, int start, int last) {
        for (int k = start; k < last; ++k) {
            const int count = std::min(width, last - k + 1);
            const int bottom = std::min(k + width, last);
            if (k == start) {
                p_.reflect_rows(opening, k, count, k);
            } else if (count == 3 || a_(k, k - 1) != 0 || a_(k + 1, k - 1) != 0) {
                p_.clear_below_in_a(k, k - 1, count);
            } else {
                return;
            }
            if (count == 3) p_.clear_left_in_b(k + 2, 3, bottom);
            p_.clear_left_in_b(k + 1, 2, bottom);
        }
    }

    Pencil p_;
    MatrixView<double> a_;
    MatrixView<double> b_;
    double negligible_in_a_;
    double negligible_in_b_;
};

}  // namespace

int qzhes(const int* nm, const int* n, double* a, double* b, const int* matz, double* z, double* q) {
    const Pencil p = pencil_view(*nm, *n, a, b, *matz, z, q);
    set_identity(p.q);
    set_identity(p.z);
    triangularise_b(p);
    reduce_a_to_hessenberg(p);
    return 0;
}

int qzit(const int* nm, const int* n, double* a, double* b, const double* eps1, const int* matz, double* z, double* q,
         int* ierr) {
    const Pencil p = pencil_view(*nm, *n, a, b, *matz, z, q);
    QzIteration iteration(p, *eps1 > 0 ? *eps1 : machine_eps);
    *ierr = iteration.run();
    if (*n > 1) p.b(*n, 1) = iteration.negligible_in_b();
    return 0;
}

}  // namespace kernels
}  // namespace arraxis
