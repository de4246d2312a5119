// The blocked kernels against the kernels that take one column or one reflection at a time: the same results up to
// rounding, with the same signs and pivots.
#include <cfloat>
#include <cmath>
#include <complex>
#include <string>
#include <utility>
#include <vector>

#include "arith/blas_threads.h"
#include "linalg/kernels/block_reflector.h"
#include "linalg/kernels/cholesky.h"
#include "linalg/kernels/complex_schur_iteration.h"
#include "linalg/kernels/crossovers.h"
#include "linalg/kernels/hessenberg.h"
#include "linalg/kernels/householder.h"
#include "linalg/kernels/qr.h"
#include "linalg/kernels/real_schur_iteration.h"
#include "linalg/kernels/rotation.h"
#include "linalg/kernels/small_reflection.h"
#include "linalg/kernels/work_vector.h"
#include "linalg/operands.h"
#include "tests/linalg/matrices.h"

namespace {

using namespace kernels;
using BlockedKernels = RuntimeTest;

constexpr double agreement = 1e-10;

// norm(actual - expected, 1) in units of norm(expected, 1).
double relative_difference(const Array& actual, const Array& expected) {
    return one_norm(difference(actual, expected)) / one_norm(expected);
}

// Reflections whose vectors start at rows 1 + shift, 2 + shift, ..., taken from the columns of a random matrix; the
// third is the identity.
template <class T>
std::vector<Array> random_reflections(int rows, int count, int shift, bool complex) {
    std::vector<Array> vectors;
    for (int j = 1; j <= count; ++j) {
        const Array u = working_copy(random_matrix(rows, 1, complex));
        const VectorView<T> whole = matrix_of<T>(u).column(1);
        fill(0, whole.first(j + shift - 1));
        if (j == 3) fill(0, whole);
        if (j != 3) make_reflector(whole.from(j + shift));
        vectors.push_back(u);
    }
    return vectors;
}

// A set of reflections, both one by one and as a block.
template <class T>
struct Reflections {
    std::vector<Array> vectors;
    WorkVector<double> h{0};
    BlockReflector<T> block{0, 0};

    Reflections(int rows, int count, int shift, bool complex)
        : vectors(random_reflections<T>(rows, count, shift, complex)), h(count), block(rows, count) {
        for (int j = 1; j <= count; ++j) {
            const VectorView<T> u = matrix_of<T>(vectors[j - 1]).column(1);
            h.view()(j) = j == 3 ? 0 : real_part(T(u(j + shift)));
            copy(u, block.vectors().column(j));
        }
        block.gather(h.view());
    }

    // H c = H(1) (H(2) (... c)), or H' c, one reflection at a time.
    Array one_by_one(const Array& c, bool adjoint_product) {
        const Array result = working_copy(c);
        const int count = static_cast<int>(vectors.size());
        for (int step = 1; step <= count; ++step) {
            const int j = adjoint_product ? step : count + 1 - step;
            const double factor = h.view()(j);
            if (factor != 0) reflect_from_left(matrix_of<T>(vectors[j - 1]).column(1), factor, matrix_of<T>(result));
        }
        return result;
    }
};

template <class T>
void expect_block_reflector_agrees(bool complex) {
    const int rows = 37, count = 9, cols = 11;
    for (const int shift : {0, 1}) {
        Reflections<T> reflections(rows, count, shift, complex);
        const Array c = random_matrix(rows, cols, complex), d = random_matrix(cols, rows, complex);
        Array left = working_copy(c), left_adjoint = working_copy(c), right = working_copy(d),
              right_adjoint = working_copy(d);
        reflections.block.apply_from_left(matrix_of<T>(left));
        reflections.block.apply_adjoint_from_left(matrix_of<T>(left_adjoint));
        reflections.block.apply_from_right(matrix_of<T>(right));
        reflections.block.apply_adjoint_from_right(matrix_of<T>(right_adjoint));
        EXPECT_LT(relative_difference(left, reflections.one_by_one(c, false)), 1e-14);
        EXPECT_LT(relative_difference(left_adjoint, reflections.one_by_one(c, true)), 1e-14);
        // c H = (H' c')' and c H' = (H c')'.
        EXPECT_LT(relative_difference(right, adjoint(reflections.one_by_one(adjoint(d), true))), 1e-14);
        EXPECT_LT(relative_difference(right_adjoint, adjoint(reflections.one_by_one(adjoint(d), false))), 1e-14);
    }
}

TEST_F(BlockedKernels, BlockReflectorIsTheProductOfItsReflections) {
    expect_block_reflector_agrees<double>(false);
    expect_block_reflector_agrees<kernels::Complex>(true);
}

// A matrix, and how many of its leading pivots, and of its leading columns of R and reflections, the rounding cannot
// change: all, unless the matrix is rank-deficient or nearly so.
struct QrCase {
    std::string name;
    Array a;
    int fixed_pivots;
    int fixed_columns;
};

// Matrices of sizes on both sides of the crossovers and of the panel widths.
std::vector<QrCase> qr_matrices(bool pivot) {
    std::vector<QrCase> table;
    for (const bool complex : {false, true}) {
        for (const auto& [rows, cols] : std::vector<std::pair<int, int>>{{130, 130}, {200, 97}, {97, 200}, {64, 64}}) {
            const std::string size =
                (complex ? " complex " : " real ") + std::to_string(rows) + "x" + std::to_string(cols);
            const Array a = random_matrix(rows, cols, complex);
            const auto values = elements(a);
            const auto entry = [&](int row, int col) { return values[row + col * rows]; };
            table.push_back({"random" + size, a, cols, cols});
            table.push_back(
                {"graded" + size,
                 tabulate(rows, cols, complex,
                          [&](int row, int col) { return entry(row, col) * std::pow(1e-8, 1.0 * col / cols); }),
                 cols, cols});
            // Norms that differ by a part in 10^4 or not at all, and columns of zeros.
            std::vector<double> norms(cols);
            for (int col = 0; col < cols; ++col) {
                for (int row = 0; row < rows; ++row) norms[col] += std::norm(entry(row, col));
            }
            table.push_back({"clustered" + size,
                             tabulate(rows, cols, complex,
                                      [&](int row, int col) {
                                          if (col % 9 == 4) return std::complex<double>(0);
                                          return entry(row, col) * ((1 + 1e-4 * (col % 3)) / std::sqrt(norms[col]));
                                      }),
                             cols, cols});
            if (!pivot) continue;
            // The noise that is left after the rank is reached decides the later pivots.
            const int rank = std::min(rows, cols) / 3;
            table.push_back({"rank-deficient" + size,
                             product(random_matrix(rows, rank, complex), random_matrix(rank, cols, complex)), rank,
                             rank});
            // Twice earlier columns: equal columns would tie, and rounding alone would choose between them.
            table.push_back({"repeated columns" + size,
                             tabulate(rows, cols, complex,
                                      [&](int row, int col) {
                                          return col < cols - 4 ? entry(row, col) : 2.0 * entry(row, col - 7);
                                      }),
                             std::min(rows, cols - 4), std::min(rows, cols - 4)});
            // And nearly so: the norms of these fall by more than their digits can follow and are computed afresh,
            // which decides their order, but leaves their reflections with few digits.
            table.push_back({"nearly repeated columns" + size,
                             tabulate(rows, cols, complex,
                                      [&](int row, int col) {
                                          return col < cols - 4 ? entry(row, col)
                                                                : 2.0 * entry(row, col - 7) + 1e-9 * entry(row, col);
                                      }),
                             std::min(rows, cols), std::min(rows, cols - 4)});
        }
    }
    return table;
}

// Square matrices, random, graded and with a zero column, real and complex.
std::vector<TestMatrix> large_matrices_of_order(int order) {
    std::vector<TestMatrix> table;
    for (const bool complex : {false, true}) {
        const std::string size = (complex ? " complex " : " real ") + std::to_string(order);
        const Array a = random_matrix(order, order, complex);
        const auto values = elements(a);
        table.push_back({"random" + size, a, order});
        table.push_back({"graded" + size,
                         tabulate(order, order, complex,
                                  [&](int row, int col) {
                                      return values[row + col * order] * std::pow(1e-6, 1.0 * (row + col) / order);
                                  }),
                         order});
        table.push_back({"zero column" + size,
                         tabulate(order, order, complex,
                                  [&](int row, int col) {
                                      return col == 40 ? std::complex<double>(0) : values[row + col * order];
                                  }),
                         order - 1});
    }
    return table;
}

// Positive definite matrices of orders past the crossover.
std::vector<TestMatrix> definite_matrices() {
    std::vector<TestMatrix> table;
    for (const bool complex : {false, true}) {
        for (const int order : {130, 260}) {
            const std::string size = (complex ? " complex " : " real ") + std::to_string(order);
            const Array a = random_matrix(order, order, complex);
            const auto values = elements(a);
            const Array graded = tabulate(order, order, complex, [&](int row, int col) {
                return values[row + col * order] * std::pow(1e-6, 1.0 * col / order);
            });
            const Array deficient =
                product(random_matrix(order, order / 3, complex), random_matrix(order / 3, order, complex));
            for (const auto& [name, root] : {std::pair{"random", a}, {"graded", graded}, {"deficient", deficient}}) {
                const Array gram = product(adjoint(root), root);
                const auto entries = elements(gram);
                table.push_back({name + size,
                                 tabulate(order, order, complex,
                                          [&](int row, int col) {
                                              const std::complex<double> z = entries[row + col * order];
                                              return row == col ? std::complex<double>(z.real() + 1e-3) : z;
                                          }),
                                 order});
            }
        }
    }
    return table;
}

struct PackedQr {
    Array packed, heads;
    std::vector<int> order;
};

PackedQr blocked_qr(const Array& a, bool pivot) {
    const int rows = a.rows(), cols = a.cols(), job = pivot;
    PackedQr f{working_copy(a), Array(a.isc(), cols, 1), std::vector<int>(cols)};
    const Array work(a.isc(), cols, 1);
    a.isc() ? zqrdc(f.packed.pr, f.packed.pi, &rows, &rows, &cols, f.heads.pr, f.heads.pi, f.order.data(), work.pr,
                    work.pi, &job)
            : dqrdc(f.packed.pr, &rows, &rows, &cols, f.heads.pr, f.order.data(), work.pr, &job);
    return f;
}

PackedQr unblocked_qr(const Array& a, bool pivot) {
    PackedQr f{working_copy(a), Array(a.isc(), a.cols(), 1), std::vector<int>(a.cols())};
    const Array work(a.isc(), a.cols(), 1);
    with_element_type(a, [&]<class T>(T) {
        factor_qr_unblocked(matrix_of<T>(f.packed), vector_of<T>(f.heads), vector_view(f.order.data(), a.cols()),
                            vector_of<T>(work), pivot);
    });
    return f;
}

Array q_of(const PackedQr& f, bool blocked) {
    const Array q(f.packed.isc(), f.packed.rows(), f.packed.rows());
    with_element_type(q, [&]<class T>(T) {
        blocked ? form_q(matrix_of<T>(f.packed), vector_of<T>(f.heads), matrix_of<T>(q))
                : form_q_unblocked(matrix_of<T>(f.packed), vector_of<T>(f.heads), matrix_of<T>(q));
    });
    return q;
}

// The leading rows of a column, or the leading elements of a vector.
Array leading_rows(const Array& a, int rows, int cols) {
    const auto values = elements(a);
    return tabulate(rows, cols, a.isc(), [&](int row, int col) { return values[row + col * a.rows()]; });
}

TEST_F(BlockedKernels, QrTakesTheSameReflectionsAndPivots) {
    for (const bool pivot : {false, true}) {
        for (const QrCase& m : qr_matrices(pivot)) {
            const PackedQr blocked = blocked_qr(m.a, pivot), unblocked = unblocked_qr(m.a, pivot);
            const std::string name = m.name + (pivot ? ", pivoting" : "");
            const int pivots = m.fixed_pivots;
            EXPECT_EQ(std::vector(blocked.order.begin(), blocked.order.begin() + pivots),
                      std::vector(unblocked.order.begin(), unblocked.order.begin() + pivots))
                << name;
            const int cols = m.fixed_columns;
            EXPECT_LT(relative_difference(leading_rows(blocked.packed, m.a.rows(), cols),
                                          leading_rows(unblocked.packed, m.a.rows(), cols)),
                      agreement)
                << name;
            EXPECT_LT(relative_difference(leading_rows(blocked.heads, cols, 1), leading_rows(unblocked.heads, cols, 1)),
                      agreement)
                << name;
            if (cols == m.a.cols()) {
                EXPECT_LT(relative_difference(q_of(blocked, true), q_of(blocked, false)), agreement) << name;
            }
        }
    }
}

Array unblocked_cholesky(const Array& a, int& info) {
    const Array r = working_copy(a);
    info = with_element_type(r, [&]<class T>(T) { return factor_cholesky_unblocked(matrix_of<T>(r)); });
    return r;
}

Array blocked_cholesky(const Array& a, int& info) {
    const Array r = working_copy(a);
    const int order = a.rows();
    a.isc() ? zpofa(r.pr, r.pi, &order, &order, &info) : dpofa(r.pr, &order, &order, &info);
    return r;
}

// The upper triangle of the leading block of that order.
Array leading_triangle(const Array& a, int order) {
    const auto values = elements(a);
    return tabulate(order, order, a.isc(), [&](int row, int col) {
        return row <= col ? values[row + col * a.rows()] : std::complex<double>(0);
    });
}

TEST_F(BlockedKernels, CholeskyAgreesWithTheRowByRowFactor) {
    for (const TestMatrix& m : definite_matrices()) {
        const int order = m.a.rows();
        // Not positive definite, first at a pivot inside the second block of rows once the first block is done.
        const Array indefinite = working_copy(m.a);
        indefinite.pr[100 + 100 * order] = -1;
        for (const Array& a : {m.a, indefinite}) {
            int blocked_info = -1, unblocked_info = -1;
            const Array blocked = blocked_cholesky(a, blocked_info), unblocked = unblocked_cholesky(a, unblocked_info);
            EXPECT_EQ(blocked_info, unblocked_info) << m.name;
            const int good = blocked_info == 0 ? order : blocked_info - 1;
            EXPECT_LT(relative_difference(leading_triangle(blocked, good), leading_triangle(unblocked, good)),
                      agreement)
                << m.name;
        }
    }
}

// Matrices with eigenvalues random, graded, clustered, zero and repeated, of orders past a few windows.
std::vector<TestMatrix> eigenvalue_matrices() {
    std::vector<TestMatrix> table;
    const int order = 90;
    const Array a = random_matrix(order, order);
    const auto values = elements(a);
    const auto entry = [&](int row, int col) { return values[row + col * order]; };
    // q t q for a reflection q and a triangular t with these eigenvalues.
    const Array w = random_matrix(order, 1);
    const double squared_length = std::norm(one_norm(product(adjoint(w), w)));
    const Array q = difference(identity(order), scaled(2 / std::sqrt(squared_length), product(w, adjoint(w))));
    const auto similar = [&](auto eigenvalue) {
        const Array t = tabulate(order, order, false, [&](int row, int col) {
            return row == col ? std::complex<double>(eigenvalue(row)) : row < col ? 0.1 * entry(row, col) : 0.0;
        });
        return product(q, t, q);
    };
    table.push_back({"random", a, order});
    table.push_back(
        {"graded",
         tabulate(order, order, false,
                  [&](int row, int col) { return entry(row, col) * std::pow(1e-4, 1.0 * (row + col) / order); }),
         order});
    table.push_back({"clustered", similar([](int k) { return 1 + 1e-6 * (k % 5); }), order});
    table.push_back({"zero and repeated", similar([](int k) { return k % 3 == 0 ? 0.0 : 1.0 * (k % 4); }), order});
    return table;
}

struct HessenbergResults {
    Array a, ort, z;
};

HessenbergResults hessenberg(const Array& a, int low, int high, bool blocked) {
    const int n = a.rows();
    HessenbergResults r{working_copy(a), working_copy(tabulate(n, 1, a.isc(), [](int, int) { return 0.0; })),
                        Array(a.isc(), n, n)};
    if (blocked) {
        a.isc() ? corth(&n, &n, &low, &high, r.a.pr, r.a.pi, r.ort.pr, r.ort.pi)
                : orthes(&n, &n, &low, &high, r.a.pr, r.ort.pr);
    } else {
        with_element_type(
            a, [&]<class T>(T) { reduce_by_reflections_unblocked(matrix_of<T>(r.a), low, high, vector_of<T>(r.ort)); });
    }
    // Q, from a copy of ort, which the product uses up.
    const Array ort = working_copy(r.ort);
    with_element_type(a, [&]<class T>(T) {
        if (!blocked) {
            multiply_reflections_unblocked(matrix_of<T>(r.a), low, high, vector_of<T>(ort), matrix_of<T>(r.z));
        } else if constexpr (is_complex<T>) {
            accumulate_reflections(matrix_of<T>(r.a), low, high, vector_of<T>(ort), matrix_of<T>(r.z));
        } else {
            ortran(&n, &n, &low, &high, r.a.pr, ort.pr, r.z.pr);
        }
    });
    return r;
}

TEST_F(BlockedKernels, HessenbergReductionTakesTheSameReflections) {
    for (const TestMatrix& m : large_matrices_of_order(150)) {
        for (const auto& [low, high] : {std::pair{1, 150}, {4, 141}}) {
            const HessenbergResults blocked = hessenberg(m.a, low, high, true);
            const HessenbergResults unblocked = hessenberg(m.a, low, high, false);
            // The form can be ill-conditioned: it may change by more than 1e-10 when an element of the matrix moves
            // by one unit in its last place. The two kernels agree as closely as that, or to 1e-10.
            const Array nudged = working_copy(m.a);
            nudged.pr[low + (low - 1) * m.a.rows()] *= 1 + 2 * DBL_EPSILON;
            const double spread = relative_difference(hessenberg(nudged, low, high, false).a, unblocked.a);
            const double allowed = std::max(agreement, 10 * spread);
            EXPECT_LT(relative_difference(blocked.a, unblocked.a), allowed) << m.name << " " << low;
            EXPECT_LT(relative_difference(blocked.ort, unblocked.ort), allowed) << m.name << " " << low;
            EXPECT_LT(relative_difference(blocked.z, unblocked.z), allowed) << m.name << " " << low;
        }
    }
}

struct EliminationResults {
    Array a, z;
    std::vector<int> pivots;
};

EliminationResults eliminate(const Array& a, int low, int high, bool blocked) {
    const int n = a.rows();
    EliminationResults r{working_copy(a), Array(false, n, n), std::vector<int>(n)};
    if (blocked) {
        Crossovers chosen;
        chosen.elimination_panels = 1;
        elmhes(&n, &n, &low, &high, r.a.pr, r.pivots.data(), chosen);
    } else {
        reduce_by_elimination_unblocked(matrix_of<double>(r.a), low, high, vector_view(r.pivots.data(), high));
    }
    eltran(&n, &n, &low, &high, r.a.pr, r.pivots.data(), r.z.pr);
    return r;
}

// Columns 1 to cols of a.
Array leading_columns(const Array& a, int cols) {
    const auto values = elements(a);
    return tabulate(a.rows(), cols, a.isc(), [&](int row, int col) { return values[row + col * a.rows()]; });
}

// Orders on both sides of the panel widths, for the whole matrix and for a central block. Past the rank of a matrix
// the columns to eliminate are rounding errors, which choose the later pivots: up to there the two forms agree.
TEST_F(BlockedKernels, EliminationTakesTheSamePivots) {
    for (const int order : {40, 66, 97, 130}) {
        std::vector<TestMatrix> table = large_matrices_of_order(order);
        std::erase_if(table, [](const TestMatrix& m) { return m.a.isc(); });
        const std::string size = " " + std::to_string(order);
        const Array a = random_matrix(order, order);
        const auto values = elements(a);
        const auto entry = [&](int row, int col) { return values[row + col * order]; };
        // Ties of equal elements in the first column to eliminate, which the first of them wins.
        table.push_back({"tied" + size,
                         tabulate(order, order, false,
                                  [&](int row, int col) {
                                      return col == 0 || col == 3 ? std::complex<double>(row % 2 ? 3 : -3)
                                                                  : entry(row, col);
                                  }),
                         order});
        table.push_back(
            {"repeated columns" + size,
             tabulate(order, order, false, [&](int row, int col) { return entry(row, col % 7 == 3 ? col - 3 : col); }),
             order - ((order - 4) / 7 + 1)});
        // A circulant of the integers -2 to 2, whose columns tie many times over.
        table.push_back({"small integers" + size,
                         tabulate(order, order, false,
                                  [&](int row, int col) { return std::complex<double>((row * 7 + col * 3) % 5 - 2); }),
                         4});
        for (const TestMatrix& m : table) {
            for (const auto& [low, high] : {std::pair{1, order}, {4, order - 3}}) {
                const EliminationResults blocked = eliminate(m.a, low, high, true);
                const EliminationResults unblocked = eliminate(m.a, low, high, false);
                const int decided = m.has_full_rank() ? high - 1 : std::min(high - 1, m.rank);
                for (int step = low + 1; step <= decided; ++step) {
                    EXPECT_EQ(blocked.pivots[step - 1], unblocked.pivots[step - 1]) << m.name << " " << low;
                }
                EXPECT_LT(relative_difference(leading_columns(blocked.a, decided - 1),
                                              leading_columns(unblocked.a, decided - 1)),
                          agreement)
                    << m.name << " " << low;
                if (!m.has_full_rank()) continue;
                EXPECT_LT(relative_difference(blocked.a, unblocked.a), agreement) << m.name << " " << low;
                EXPECT_LT(relative_difference(blocked.z, unblocked.z), agreement) << m.name << " " << low;
            }
        }
    }
}

struct SchurResults {
    Array h, z, roots;
    int status;
};

SchurResults real_schur(const Array& a, bool vectors, int window, int delayed_sweeps) {
    const int n = a.rows(), low = 1;
    SchurResults r{working_copy(a), Array(false, n, n), Array(true, n, 1), -1};
    std::vector<int> pivots(n);
    elmhes(&n, &n, &low, &n, r.h.pr, pivots.data());
    if (vectors) eltran(&n, &n, &low, &n, r.h.pr, pivots.data(), r.z.pr);
    real_schur_iteration(matrix_of<double>(r.h), low, n, vector_of<kernels::Complex>(r.roots),
                         vectors ? matrix_of<double>(r.z) : MatrixView<double>(), window, delayed_sweeps, r.status);
    return r;
}

TEST_F(BlockedKernels, RealSchurSweepsInWindowsGiveTheSameBits) {
    for (const TestMatrix& m : eigenvalue_matrices()) {
        for (const bool vectors : {false, true}) {
            const SchurResults whole = real_schur(m.a, vectors, 4, 0);
            for (const int window : {5, 17, 32}) {
                // A batch of delayed sweeps ends when it is full, and early when the problem deflates.
                for (const int delay : {0, 1, 3, 16}) {
                    const SchurResults windowed = real_schur(m.a, vectors, window, delay);
                    EXPECT_EQ(windowed.status, 0) << m.name;
                    EXPECT_ARRAY_EQ(windowed.roots, whole.roots) << m.name << " " << window << " " << delay;
                    EXPECT_ARRAY_EQ(windowed.h, whole.h) << m.name << " " << window << " " << delay;
                    if (vectors) {
                        EXPECT_ARRAY_EQ(windowed.z, whole.z) << m.name << " " << window << " " << delay;
                    }
                }
            }
        }
    }
}

// The blocks of z and of the rows right of the active block that take the delayed reflections go to several threads
// with the bits of one. The product of z by the triangle of eigenvectors is the BLAS's, which may round otherwise on
// other counts of threads.
TEST_F(BlockedKernels, RealSchurSweepsGiveTheSameBitsOnSeveralThreads) {
    const int n = 200, low = 1;
    Crossovers chosen;
    chosen.sweep_threads = 1;
    const Array a = working_copy(random_matrix(n, n)), z(false, n, n);
    std::vector<int> pivots(n);
    elmhes(&n, &n, &low, &n, a.pr, pivots.data());
    eltran(&n, &n, &low, &n, a.pr, pivots.data(), z.pr);
    std::vector<SchurResults> found;
    for (const int threads : {1, 3}) {
        set_blas_threads(threads);
        SchurResults r{working_copy(a), working_copy(z), Array(true, n, 1), -1};
        real_schur_iteration(matrix_of<double>(r.h), low, n, vector_of<kernels::Complex>(r.roots),
                             matrix_of<double>(r.z), 32, 16, r.status, chosen);
        EXPECT_EQ(r.status, 0);
        found.push_back(r);
    }
    set_blas_threads(0);
    EXPECT_ARRAY_EQ(found[1].roots, found[0].roots);
    EXPECT_ARRAY_EQ(found[1].h, found[0].h);
    EXPECT_LT(relative_difference(found[1].z, found[0].z), 1e-13);
}

SchurResults complex_schur(const Array& a, bool vectors, int window) {
    const int n = a.rows(), low = 1;
    SchurResults r{working_copy(a, true), Array(true, n, n), Array(true, n, 1), -1};
    const Array ort(true, n, 1);
    corth(&n, &n, &low, &n, r.h.pr, r.h.pi, ort.pr, ort.pi);
    if (vectors)
        accumulate_reflections(matrix_of<kernels::Complex>(r.h), low, n, vector_of<kernels::Complex>(ort),
                               matrix_of<kernels::Complex>(r.z));
    r.status =
        complex_schur_iteration(matrix_of<kernels::Complex>(r.h), low, n, vector_of<kernels::Complex>(r.roots),
                                vectors ? matrix_of<kernels::Complex>(r.z) : MatrixView<kernels::Complex>(), window);
    return r;
}

TEST_F(BlockedKernels, ComplexSchurSweepsInWindowsGiveTheSameBits) {
    for (const TestMatrix& m : eigenvalue_matrices()) {
        const Array a = working_copy(m.a, true);
        for (int k = 0; k < a.size(); k += 3) a.pi[k] = 0.5 * a.pr[(k * 7) % a.size()];
        for (const bool vectors : {false, true}) {
            const SchurResults whole = complex_schur(a, vectors, 1);
            for (const int window : {2, 17, 32}) {
                const SchurResults windowed = complex_schur(a, vectors, window);
                EXPECT_EQ(windowed.status, 0) << m.name;
                EXPECT_ARRAY_EQ(windowed.roots, whole.roots) << m.name << " " << window;
                EXPECT_ARRAY_EQ(windowed.h, whole.h) << m.name << " " << window;
                if (vectors) {
                    EXPECT_ARRAY_EQ(windowed.z, whole.z) << m.name << " " << window;
                }
            }
        }
    }
}

// A run of reflections on the columns of blocks whose rows fill the processor's strips, or not, and which start at the
// first column or further on, and the last reflection of order 2 or 3; one of them is the identity.
TEST_F(BlockedKernels, RunsOfReflectionsGiveTheBitsOfEachInTurn) {
    const Array source = random_matrix(37, 12);
    const auto values = elements(source);
    std::vector<SmallReflection> run;
    for (int k = 0; k < 9; ++k)
        run.emplace_back(values[k].real(), values[k + 40].real(), k == 4 ? 0.0 : values[k + 80].real());
    run[6] = SmallReflection(0, 0, 0);
    for (const int rows : {1, 3, 4, 5, 15, 16, 17, 33, 37}) {
        for (const int first : {1, 2}) {
            for (const bool ends_in_pair : {false, true}) {
                const Array one_by_one = working_copy(source), together = working_copy(source);
                const MatrixView<double> a = matrix_of<double>(one_by_one).block(1, rows, 1, 12);
                const MatrixView<double> b = matrix_of<double>(together).block(1, rows, 1, 12);
                const int count = first == 1 ? 9 : 8;
                for (int i = 0; i < count; ++i) {
                    run[i].apply_to_columns(a, first + i, ends_in_pair && i == count - 1 ? 2 : 3);
                }
                SmallReflection::apply_run_to_columns(run.data(), count, ends_in_pair, b, first);
                EXPECT_ARRAY_EQ(together, one_by_one) << rows << " " << first << " " << ends_in_pair;
            }
        }
    }
}

// The same rotation of two columns and of two rows, whose elements lie apart.
TEST_F(BlockedKernels, ContiguousComplexRotationsGiveTheSameBits) {
    const int count = 37;
    const Array columns = working_copy(random_matrix(count, 2, true));
    const auto values = elements(columns);
    const Array rows = working_copy(tabulate(3, count, true, [&](int row, int col) {
        return row == 2 ? std::complex<double>(7) : values[col + row * count];
    }));
    const ComplexRotation g{{0.6, -0.48}, 0.64};
    const MatrixView<kernels::Complex> contiguous = matrix_of<kernels::Complex>(columns);
    const MatrixView<kernels::Complex> apart = matrix_of<kernels::Complex>(rows);
    rotate(g, contiguous.column(1), contiguous.column(2));
    rotate(g, apart.row(1), apart.row(2));
    const auto rotated = elements(rows);
    EXPECT_ARRAY_EQ(columns, tabulate(count, 2, true, [&](int row, int col) { return rotated[col + row * 3]; }));
}

}  // namespace
