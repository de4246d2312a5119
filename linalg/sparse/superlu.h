// The LU factorisation of a real sparse matrix by SuperLU, whose headers no other file includes.
#pragma once

#include <memory>
#include <vector>

inline namespace arraxis {

// An element of a sparse matrix. Rows and columns count from 0 throughout this header.
template <class T>
struct SparseEntry {
    int row;
    int col;
    T value;
};

template <class T>
using SparseEntries = std::vector<SparseEntry<T>>;

// The permutation that leaves everything in its place.
std::vector<int> natural_order(int order);

// SuperLU counts the bytes of its work space in an int, and takes up to this many for each row.
inline constexpr double superlu_bytes_per_row = 200;

// P A Q = L U, with partial pivoting.
class SparseLu {
public:
    enum class Status { factored, singular, out_of_memory };

    // Factors a square matrix whose entries come in any order, are finite and have distinct positions. Column k is
    // eliminated as number column_positions[k]; without any positions, in an order that keeps the factors sparse.
    SparseLu(const SparseEntries<double>& entries, int order, std::vector<int> column_positions);
    ~SparseLu();

    // The other functions may be called only when this is `factored`.
    Status status() const { return status_; }

    // Overwrites each column of the column-major b with the solution of A x = b.
    void solve(double* b, int columns);

    // Row k of A is row row_positions()[k] of P A.
    const std::vector<int>& row_positions() const { return row_positions_; }

    // The diagonal of U.
    std::vector<double> pivots() const;

    // The elements of L, with its unit diagonal, and of U that are neither zero nor NaN, column by column.
    void extract(SparseEntries<double>& lower, SparseEntries<double>& upper) const;

private:
    struct Factors;

    std::vector<int> column_positions_;
    std::vector<int> row_positions_;
    std::unique_ptr<Factors> factors_;
    Status status_;
};

}  // namespace arraxis
