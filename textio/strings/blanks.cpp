// Making, stripping and moving blanks. Only the code 32 is a blank here.
#include "arraxis/manipulation.h"
#include "arraxis/strings.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"
#include "textio/strings/characters.h"

// Makes texts of blanks, strips blanks from one end of a text, and moves the content of rows to a
// side. Both stripping functions share stripped(), which treats a vector by its elements and a
// matrix by whole columns; either way trimmed() narrows a range and the elements left in it are
// copied out. strjust() works row by row and writes the content into an array already filled with
// blanks.
inline namespace arraxis {
namespace {

enum class End { leading, trailing };

// The items from `first` up to, but without, `last`.
struct Range {
    int first, last;
};

// Moves one end of the range inwards while the items there are blank. The bounds are tested before
// the predicate, so a range that is all blank ends empty and is_blank is never asked about an item
// outside it.
template <class IsBlank>
Range trimmed(Range range, End end, IsBlank is_blank) {
    while (end == End::leading && range.first < range.last && is_blank(range.first)) ++range.first;
    while (end == End::trailing && range.first < range.last && is_blank(range.last - 1)) --range.last;
    return range;
}

M<double> stripped_vector(const M<double>& s, End end) {
    const Range range = trimmed({0, s.size()}, end, [&](int k) { return s.pr[k] == blank; });
    std::vector<int> kept;
    kept.reserve(range.last - range.first);
    for (int k = range.first; k < range.last; ++k) {
        // Zeros vanish wherever they stand in the range, but they do stop the trimming: the codes
        // 97, 32, 0, 32 stripped at the end give 97, 32.
        if (stored_value(s, k) != 0.0) kept.push_back(k);
    }
    // The kept positions are distinct, so an equal count means that nothing was dropped and no
    // elements need to be picked out.
    return std::ssize(kept) == s.size() ? unnamed(s) : elements_at(s, kept);
}

M<double> stripped_matrix(const M<double>& s, End end) {
    const Shape shape = shape_of(s);
    const int pages = shape[2] * shape[3];
    // A column goes only if it is blank or zero in every row of every page, so that the result
    // stays rectangular. Unlike in a vector, a zero here counts as blank.
    const Range columns = trimmed({0, s.cols()}, end, [&](int col) {
        for (int page = 0; page < pages; ++page) {
            const auto column = real_parts(s).subspan(page * shape.stride(2) + col * s.rows(), s.rows());
            if (!std::ranges::all_of(column, [](double code) { return code == blank || code == 0; })) return false;
        }
        return true;
    });
    std::vector<int> kept;
    for (int page = 0; page < pages; ++page) {
        // Columns lie one after another in storage, so the kept ones form a single run per page:
        // with 3 rows, columns 1 and 2 are the elements 3 to 8.
        for (int k = columns.first * s.rows(); k < columns.last * s.rows(); ++k)
            kept.push_back(page * shape.stride(2) + k);
    }
    // elements_at() gives a vector, so the rows and pages have to be restored with the new number
    // of columns.
    return reshaped(elements_at(s, kept), shape.with(1, columns.last - columns.first));
}

M<double> stripped(const M<double>& s, End end) {
    return unwinding_refusals(
        [&] { return s.vectordim() == 0 ? stripped_matrix(as_full(s), end) : stripped_vector(as_full(s), end); });
}

// The codes of a row without the blanks at both ends and without zeros.
std::span<const double> row_content(std::vector<double>& codes) {
    while (!codes.empty() && codes.back() == blank) codes.pop_back();
    std::erase(codes, 0.0);
    // The span looks into `codes`, which must outlive it and stay unchanged while it is used. It
    // is empty for a row of blanks.
    return {std::ranges::find_if(codes, [](double code) { return code != blank; }), codes.end()};
}

// Any letter but 'L' and 'C' moves to the right. An odd room leaves the extra blank on the right:
// 5 gives an indentation of 2.
int indentation(int how, int room) { return how == 'L' ? 0 : how == 'C' ? room / 2 : room; }

}  // namespace

M<double> blanks(const M<double>& n) {
    if (n.size() == 0) return nop_M;
    // Negative sizes count as 0.
    const auto size = [&](int k) { return std::max(round_int(element_at(n, k).real()), 0); };
    // One element n means a row of n blanks; otherwise the first two elements are the rows and
    // columns.
    const Shape shape = n.size() == 1 ? Shape(1, size(0)) : Shape(size(0), size(1));
    if (error_too_large(shape.count())) return x_M;
    return unwinding_refusals([&] {
        M<double> result = filled_array(shape, blank);
        result.setstr(1);
        return result;
    });
}

M<double> blanks(const M<double>& m, const M<double>& n) {
    const M<double> sizes = horzcat(m, n);
    return failed(sizes) ? x_M : blanks(sizes);
}

M<double> deblank(const M<double>& s) { return stripped(s, End::trailing); }
M<double> deblank_leading(const M<double>& s) { return stripped(s, End::leading); }

M<M<double>> deblank(const M<M<double>>& c) {
    return unwinding_refusals([&] { return map_elements(c, [](const M<double>& s) { return deblank(s); }); });
}

M<double> strjust(const M<double>& s, const M<double>& how) {
    return unwinding_refusals([&]() -> M<double> {
        const M<double> text = as_full(s);
        // Only the first letter of `how` counts, in either case, and without one the text moves to
        // the right.
        const int letter = trunc_int_sat(to_upper_case(first_value_or(how, 'R')));
        const int rows = text.rows(), width = text.cols();
        M<double> result = filled_array(shape_of(text), blank);
        // An empty text never enters the loop, so a step of 0 does no harm.
        for (int page = 0; page < text.size(); page += rows * width) {
            for (int start = page; start < page + rows; ++start) {
                std::vector<double> codes(width);
                // `start` is the row's element in the first column of the page, and its neighbours
                // lie `rows` apart.
                for (int col = 0; col < width; ++col) codes[col] = text.pr[start + col * rows];
                const std::span<const double> content = row_content(codes);
                // The content is never longer than the row, so the room is not negative. Three
                // codes in a width of 6 start at column 1 when centred.
                int col = indentation(letter, width - static_cast<int>(content.size()));
                for (const double code : content) result.pr[start + col++ * rows] = code;
            }
        }
        result.setstr(1);
        return result;
    });
}

M<double> strjust(const M<double>& s) { return strjust(s, nop_M); }

}  // namespace arraxis
