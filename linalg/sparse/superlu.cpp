/*
 * Factors a sparse square matrix through SuperLU and keeps the factors for later solves and for
 * reading out their elements. The constructor does all the factoring: it packs the entries into
 * compressed columns, settles the column order, runs dgstrf and records the outcome in the status.
 * The solving and reading functions then work on the stored factors, and solving also needs the
 * two permutations as the constructor left them.
 */
#include "linalg/sparse/superlu.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <utility>

#include <superlu/slu_ddefs.h>

inline namespace arraxis {
namespace {

// A square matrix in compressed columns. Every diagonal position is stored, as a zero if need be, because SuperLU
// corrupts its memory when the structure leaves a column without a candidate for the pivot.
struct CompressedColumns {
    // Column col owns the slots from starts[col] up to, but not including, starts[col + 1].
    std::vector<int> starts;
    std::vector<int> rows;
    std::vector<double> values;

    // The initial 1 in each count reserves the slot of the diagonal, so only entries off it are
    // added before the running sum turns counts into offsets. A single entry at (1, 0) in a matrix
    // of order 2 gives the counts 0, 2, 1 and the starts 0, 2, 3.
    CompressedColumns(const SparseEntries<double>& entries, int order) : starts(order + std::size_t{1}, 1) {
        starts[0] = 0;
        for (const auto& entry : entries) starts[entry.col + 1] += entry.row != entry.col;
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        rows.resize(starts.back());
        values.resize(starts.back());

        // Each column starts with its diagonal element.
        std::vector<int> last_filled(starts);
        for (int col = 0; col < order; ++col) rows[starts[col]] = col;
        for (const auto& entry : entries) {
            // The increment comes first, so that entries off the diagonal never land on the slot
            // reserved for it.
            const int slot = entry.row == entry.col ? starts[entry.col] : ++last_filled[entry.col];
            rows[slot] = entry.row;
            values[slot] = entry.value;
        }
    }
};

superlu_options_t factorisation_options(bool keep_order) {
    superlu_options_t options;
    set_default_options(&options);
    options.Equil = NO;
    options.ColPerm = MY_PERMC;
    // With a threshold of 1 the diagonal element is preferred only when no candidate in its column
    // is larger in magnitude.
    options.DiagPivotThresh = 1;
    // Outside this mode the columns are rearranged along the elimination tree.
    options.SymmetricMode = keep_order ? YES : NO;
    return options;
}

void append_if_nonzero(SparseEntries<double>& entries, int row, int col, double value) {
    // The comparison is false for NaN too, so a NaN is dropped along with the zeros.
    if (std::abs(value) > 0) entries.push_back({row, col, value});
}

// A supernode is a run of columns with one list of rows. It is a dense block, whose upper triangle belongs to U.
void superlu_extract_lu(const SCformat& supernodes, const NCformat& rest_of_u, SparseEntries<double>& lower,
                        SparseEntries<double>& upper) {
    const auto* u_values = static_cast<const double*>(rest_of_u.nzval);
    for (int node = 0; node <= supernodes.nsuper; ++node) {
        const int first_col = supernodes.sup_to_col[node];
        const int* rows = supernodes.rowind + supernodes.rowind_colptr[first_col];
        const int row_count = supernodes.rowind_colptr[first_col + 1] - supernodes.rowind_colptr[first_col];
        for (int col = first_col; col < supernodes.sup_to_col[node + 1]; ++col) {
            for (int k = rest_of_u.colptr[col]; k < rest_of_u.colptr[col + 1]; ++k) {
                append_if_nonzero(upper, rest_of_u.rowind[k], col, u_values[k]);
            }
            const double* values = static_cast<const double*>(supernodes.nzval) + supernodes.nzval_colptr[col];
            // In a supernode of columns 4 and 5 with rows 4, 5 and 8, column 5 has diagonal 1: its
            // values in rows 4 and 5 go to U, and the one in row 8 to L. The place of the diagonal
            // holds the pivot of U, which is why the 1 of L is added by hand.
            const int diagonal = col - first_col;
            lower.push_back({rows[diagonal], col, 1});
            for (int k = 0; k < row_count; ++k) {
                append_if_nonzero(k <= diagonal ? upper : lower, rows[k], col, values[k]);
            }
        }
    }
}

}  // namespace

struct SparseLu::Factors {
    SuperMatrix lower{};
    SuperMatrix upper{};
    SuperLUStat_t statistics;

    Factors() { StatInit(&statistics); }

    ~Factors() {
        // Store stays null when the factorisation ran out of memory before making the factors, and
        // then there is nothing to destroy.
        if (lower.Store) Destroy_SuperNode_Matrix(&lower);
        if (upper.Store) Destroy_CompCol_Matrix(&upper);
        StatFree(&statistics);
    }
};

std::vector<int> natural_order(int order) {
    std::vector<int> positions(order);
    std::iota(positions.begin(), positions.end(), 0);
    return positions;
}

SparseLu::SparseLu(const SparseEntries<double>& entries, int order, std::vector<int> column_positions)
    : column_positions_(std::move(column_positions)), row_positions_(order), factors_(std::make_unique<Factors>()) {
    // This has to be read before the resize, after which the vector no longer tells whether the
    // caller gave an order.
    const bool has_order = !column_positions_.empty();
    column_positions_.resize(order);
    CompressedColumns columns(entries, order);
    std::vector<int> elimination_tree(order);
    superlu_options_t options = factorisation_options(has_order);
    const int panel_size = sp_ienv(1);
    const int relaxation = sp_ienv(2);

    SuperMatrix a, permuted;
    GlobalLU_t memory;
    int info = 0;
    // SuperLU only points into the arrays of columns here, so they must outlive the factorisation,
    // and Destroy_SuperMatrix_Store below frees just the descriptor.
    dCreate_CompCol_Matrix(&a, order, order, columns.starts.back(), columns.values.data(), columns.rows.data(),
                           columns.starts.data(), SLU_NC, SLU_D, SLU_GE);
    if (!has_order) get_perm_c(COLAMD, &a, column_positions_.data());
    // Without an order from the caller this may also rewrite column_positions_ to follow the
    // elimination tree; the solves must use that final version.
    sp_preorder(&options, &a, column_positions_.data(), elimination_tree.data(), &permuted);
    dgstrf(&options, &permuted, relaxation, panel_size, elimination_tree.data(), nullptr, 0, column_positions_.data(),
           row_positions_.data(), &factors_->lower, &factors_->upper, &memory, &factors_->statistics, &info);
    Destroy_CompCol_Permuted(&permuted);
    Destroy_SuperMatrix_Store(&a);
    // The missing store is tested first because info is nonzero in both failures, while a zero
    // pivot still leaves factors behind.
    status_ = !factors_->lower.Store ? Status::out_of_memory : info != 0 ? Status::singular : Status::factored;
}

// Defined here, where Factors is complete, as the unique_ptr needs for deleting it.
SparseLu::~SparseLu() = default;

void SparseLu::solve(double* b, int columns) {
    // SuperLU takes work space as large as the columns it is given, and ends the process when there is none.
    constexpr int batch = 16;
    const int order = static_cast<int>(row_positions_.size());
    // The wide type of first keeps first * order from overflowing an int. For 40 columns the
    // batches are 16, 16 and 8.
    for (std::ptrdiff_t first = 0; first < columns; first += batch) {
        SuperMatrix sides;
        int info = 0;
        const int count = std::min(batch, static_cast<int>(columns - first));
        dCreate_Dense_Matrix(&sides, order, count, b + first * order, order, SLU_DN, SLU_D, SLU_GE);
        dgstrs(NOTRANS, &factors_->lower, &factors_->upper, column_positions_.data(), row_positions_.data(), &sides,
               &factors_->statistics, &info);
        Destroy_SuperMatrix_Store(&sides);
    }
}

std::vector<double> SparseLu::pivots() const {
    const auto& supernodes = *static_cast<const SCformat*>(factors_->lower.Store);
    std::vector<double> values(factors_->lower.ncol);
    for (int col = 0; col < factors_->lower.ncol; ++col) {
        // The pivot lies as far down its dense column as the column lies from the start of its
        // supernode.
        const int diagonal = col - supernodes.sup_to_col[supernodes.col_to_sup[col]];
        values[col] = static_cast<const double*>(supernodes.nzval)[supernodes.nzval_colptr[col] + diagonal];
    }
    return values;
}

// Appends to both lists without clearing them.
void SparseLu::extract(SparseEntries<double>& lower, SparseEntries<double>& upper) const {
    superlu_extract_lu(*static_cast<const SCformat*>(factors_->lower.Store),
                       *static_cast<const NCformat*>(factors_->upper.Store), lower, upper);
}

}  // namespace arraxis
