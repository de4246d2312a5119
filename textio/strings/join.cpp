// Joining texts side by side and into the rows of a matrix.
#include "arraxis/manipulation.h"
#include "arraxis/strings.h"
#include "core/report.h"
#include "textio/strings/characters.h"

inline namespace arraxis {
namespace {

using Join = M<double> (*)(const M<double>&, const M<double>&);

// The joins are associative, so joining halves gives what joining from left to right would, with far less copying.
M<double> join_all(std::span<const M<double>> texts, Join join) {
    if (texts.size() < 2) return texts.empty() ? M<double>() : unnamed(texts.front());
    const M<double> front = join_all(texts.first(texts.size() / 2), join);
    if (failed(front)) return x_M;
    const M<double> back = join_all(texts.subspan(texts.size() / 2), join);
    return failed(back) ? x_M : join(front, back);
}

M<double> repeated_to_match(const M<double>& s, const M<double>& other) {
    if (s.rows() != 1 || other.rows() < 2) return unnamed(s);
    if (error_too_large(1.0 * other.rows() * s.size())) return x_M;
    return s(filled_array({other.rows(), 1}, 1), c_p);
}

M<double> padded_to_match(const M<double>& s, const M<double>& other) {
    if (s.cols() >= other.cols()) return unnamed(s);
    const M<double> padding = blanks(s.rows(), other.cols() - s.cols());
    return failed(padding) ? x_M : horzcat(s, padding);
}

// Fits each text to the other and concatenates them; an empty one gives the other.
M<double> joined(const M<double>& a, const M<double>& b, Join fit, Join concatenate) {
    if (a.size() == 0 || b.size() == 0) return unnamed(a.size() == 0 ? b : a);
    const M<double> first = fit(a, b);
    if (failed(first)) return x_M;
    const M<double> second = fit(b, a);
    return failed(second) ? x_M : concatenate(first, second);
}

M<double> blank_if_empty(const M<double>& s) {
    if (s.size() > 0) return s;
    M<double> one_blank = blank;
    one_blank.setstr(s.isstr());
    return one_blank;
}

}  // namespace

M<double> strcat(const M<double>& a, const M<double>& b) { return joined(a, b, repeated_to_match, horzcat); }
M<double> strvcat(const M<double>& a, const M<double>& b) { return joined(a, b, padded_to_match, vertcat); }
M<double> str2mat(const M<double>& a, const M<double>& b) { return strvcat(blank_if_empty(a), blank_if_empty(b)); }

M<double> strcat(const M<M<double>>& c) { return join_all(cell_elements(c), strcat); }
M<double> strvcat(const M<M<double>>& c) { return join_all(cell_elements(c), strvcat); }
M<double> str2mat(const M<M<double>>& c) { return join_all(cell_elements(c), str2mat); }

}  // namespace arraxis
