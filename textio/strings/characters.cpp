/*
 * Picks codes out of arrays and builds character matrices from strings. Arrays are stored column
 * by column, so the code here steps by the number of rows to move along a row. elements_between()
 * only lists positions for elements_at(), which does the copying and carries the class flags over.
 */
#include "textio/strings/characters.h"

#include <numeric>

#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"

inline namespace arraxis {

std::vector<double> row_codes(const M<double>& x, int row) {
    std::vector<double> codes(row_length(x));
    // In an array of 3 rows, row 1 lies at 1, 4, 7 and so on, running on into further pages.
    for (std::size_t col = 0; col < codes.size(); ++col) codes[col] = x.pr[row + col * x.rows()];
    return codes;
}

M<double> elements_at(const M<double>& x, const std::vector<int>& positions) {
    const int count = static_cast<int>(positions.size());
    M<double> result = make_array(Shape::along(x.vectordim() == 1 ? 0 : 1, count), x.isc());
    for (int k = 0; k < count; ++k) store_value(result, k, stored_value(x, positions[k]));
    copy_class_flags(result, x);
    return result;
}

M<double> elements_between(const M<double>& x, int first, int last) {
    // `first` must not exceed `last`, because the difference becomes a size. Equal ones give an
    // empty result.
    std::vector<int> positions(last - first);
    std::iota(positions.begin(), positions.end(), first);
    return elements_at(x, positions);
}

M<double> text_matrix(const std::vector<std::string>& rows) {
    std::size_t width = 0;
    for (const std::string& row : rows) width = std::max(width, row.size());
    // Checked in double before the sizes are cast to int below.
    if (error_too_large(1.0 * rows.size() * width)) return x_M;

    return unwinding_refusals([&] {
        M<double> result = filled_array({static_cast<int>(rows.size()), static_cast<int>(width)}, blank);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (std::size_t col = 0; col < rows[row].size(); ++col) {
                result.pr[row + col * rows.size()] = code_of(rows[row][col]);
            }
        }
        result.setstr(1);
        return result;
    });
}

}  // namespace arraxis
