// What the string functions share: picking characters out of arrays, and making texts of rows.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/arrays.h"

inline namespace arraxis {

inline constexpr double blank = ' ';

inline bool is_lower_case(double code) { return code >= 'a' && code <= 'z'; }
inline bool is_upper_case(double code) { return code >= 'A' && code <= 'Z'; }
inline bool is_letter(double code) { return is_lower_case(code) || is_upper_case(code); }
inline bool is_white_space(double code) { return (code >= '\t' && code <= '\r') || code == blank; }
inline double to_lower_case(double code) { return is_upper_case(code) ? code + ('a' - 'A') : code; }
inline double to_upper_case(double code) { return is_lower_case(code) ? code - ('a' - 'A') : code; }

// The number of elements in a row, with further pages counting as further columns.
inline int row_length(const M<double>& x) { return x.size() == 0 ? 0 : x.size() / x.rows(); }

// The real parts of the 0-based row of a full array.
std::vector<double> row_codes(const M<double>& x, int row);

// The elements of a full array at 0-based positions, of its class: a column when it is one, else a row.
M<double> elements_at(const M<double>& x, const std::vector<int>& positions);

// The elements from position `first` up to, but without, `last`, likewise.
M<double> elements_between(const M<double>& x, int first, int last);

// The character matrix of the rows, the shorter ones padded with blanks.
M<double> text_matrix(const std::vector<std::string>& rows);

// The cell array of what the function gives for each element.
template <class Function>
M<M<double>> map_elements(const M<M<double>>& c, Function function) {
    M<M<double>> result = make_array<M<double>>(shape_of(c));
    std::ranges::transform(cell_elements(c), result.pr, function);
    return result;
}

}  // namespace arraxis
