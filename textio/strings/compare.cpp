// Comparing texts.
#include "arraxis/strings.h"
#include "core/report.h"
#include "core/rounding.h"
#include "textio/strings/characters.h"

// Compares two texts, or the elements of two cell arrays, over all columns or the leading ones,
// with or without regard to case. The forms with two or more arguments end in one of the two
// compare() functions and differ only in the column limit and the Case they pass. The array form
// settles what needs no look at the characters and leaves the rest to leading_columns_agree(); the
// cell form calls the array form for each pair.
inline namespace arraxis {
namespace {

enum class Case { matters, ignored };

// No array has more columns than this, so std::min() then leaves the real count in place.
constexpr int all_columns = INT_MAX;

int column_count(const M<double>& n) { return trunc_int_sat(first_value_or(n, all_columns)); }

Complex compared_code(const M<double>& s, int position, Case letter_case) {
    Complex code = element_at(s, position);
    // Only the real part changes case; imaginary parts still have to be equal.
    if (letter_case == Case::ignored) code.real(to_upper_case(code.real()));
    return code;
}

bool leading_columns_agree(const M<double>& a, const M<double>& b, int columns, Case letter_case) {
    // The shapes are compared after the cut. With 3 columns, "abcd" and "abcxy" both shrink to 1
    // by 3 and agree, while "ab" keeps 2 columns and differs from either.
    const Shape shape = shape_of(a).with(1, std::min(columns, a.cols()));
    if (shape != shape_of(b).with(1, std::min(columns, b.cols()))) return false;
    for (int page = 0; page < shape[2] * shape[3]; ++page) {
        // Each array steps by its own full page, since the two may differ in the columns beyond
        // the limit.
        const int a_start = page * a.rows() * a.cols(), b_start = page * b.rows() * b.cols();
        // Storage by columns puts the leading columns of a page first, so one run of k covers
        // them.
        for (int k = 0; k < shape.stride(2); ++k) {
            if (compared_code(a, a_start + k, letter_case) != compared_code(b, b_start + k, letter_case)) return false;
        }
    }
    return true;
}

// Only a comparison that looks at characters gives a mask; the other answers are plain numbers.
M<double> compare(const M<double>& a, const M<double>& b, int columns, Case letter_case) {
    // Anything that is not a text compares as different, even with itself.
    if (!a.isstr() || !b.isstr()) return 0.0;
    // Two empty texts are equal whatever their shapes. This comes before the test of the limit, so
    // they are equal for n = 0 too, where all other texts differ.
    if (a.size() == 0 || b.size() == 0) return a.size() == b.size() ? 1.0 : 0.0;
    if (columns < 1) return 0.0;
    return logical_scalar(leading_columns_agree(a, b, columns, letter_case));
}

M<double> compare(const M<M<double>>& a, const M<M<double>>& b, int columns, Case letter_case) {
    const bool repeat_a = a.size() == 1, repeat_b = b.size() == 1;
    // Only the number of elements has to agree, not the shape. A single cell is compared with each
    // element of the other array.
    if (!repeat_a && !repeat_b && a.size() != b.size()) return fail("strcmp: %s and %s are of different size", a, b);

    M<double> result = make_array(shape_of(repeat_a ? b : a));
    for (int k = 0; k < result.size(); ++k) {
        // The array form answers with a plain number or a mask; first_value() takes the number
        // from either, and the whole result becomes logical afterwards.
        result.pr[k] = first_value(compare(a.pr[repeat_a ? 0 : k], b.pr[repeat_b ? 0 : k], columns, letter_case));
    }
    result.setlogical(1);
    return result;
}

}  // namespace

M<double> strcmp(const M<double>&) { return l_2405("strcmp", 1); }
M<double> strcmp(const M<double>& a, const M<double>& b) { return compare(a, b, all_columns, Case::matters); }
M<double> strcmp(const M<M<double>>& a, const M<M<double>>& b) { return compare(a, b, all_columns, Case::matters); }

M<double> strcmpi(const M<double>&) { return l_2405("strcmpi", 1); }
M<double> strcmpi(const M<double>& a, const M<double>& b) { return compare(a, b, all_columns, Case::ignored); }
M<double> strcmpi(const M<M<double>>& a, const M<M<double>>& b) { return compare(a, b, all_columns, Case::ignored); }

M<double> strncmp(const M<double>&) { return l_2405("strncmp", 1); }
// Without a count this is the full comparison.
M<double> strncmp(const M<double>& a, const M<double>& b) { return strcmp(a, b); }
M<double> strncmp(const M<double>& a, const M<double>& b, const M<double>& n) {
    return compare(a, b, column_count(n), Case::matters);
}
// The one count holds for every pair of cells.
M<double> strncmp(const M<M<double>>& a, const M<M<double>>& b, const M<double>& n) {
    return compare(a, b, column_count(n), Case::matters);
}

M<double> strncmpi(const M<double>&) { return l_2405("strncmpi", 1); }
M<double> strncmpi(const M<double>& a, const M<double>& b) { return strcmpi(a, b); }
M<double> strncmpi(const M<double>& a, const M<double>& b, const M<double>& n) {
    return compare(a, b, column_count(n), Case::ignored);
}
M<double> strncmpi(const M<M<double>>& a, const M<M<double>>& b, const M<double>& n) {
    return compare(a, b, column_count(n), Case::ignored);
}

}  // namespace arraxis
