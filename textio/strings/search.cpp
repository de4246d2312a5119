// Searching, replacing and cutting texts.
#include "arraxis/strings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/pool.h"
#include "core/report.h"
#include "textio/strings/characters.h"

// Finds, replaces and cuts out pieces of text held as matrices of character codes, and matches a
// text against the rows of a matrix. findstr, strrep and first_token bring their arguments to full
// form first, as the helpers read elements by position. findstr turns the starts from occurrences
// into 1-based places, while strrep passes them to spliced, which builds the result in one pass.
// The forms of strtok all rest on first_token.
inline namespace arraxis {
namespace {

// The caller keeps start + pattern.size() within the text, as nothing is checked here.
bool occurs_at(const M<double>& text, int start, const M<double>& pattern) {
    for (int k = 0; k < pattern.size(); ++k) {
        if (stored_value(text, start + k) != stored_value(pattern, k)) return false;
    }
    return true;
}

// The 0-based starts of the pattern in the text, both full, from left to right and at least `spacing` apart.
std::vector<int> occurrences(const M<double>& text, const M<double>& pattern, int spacing) {
    std::vector<int> starts;
    // An empty pattern would fit everywhere, and the spacing of 0 that strrep then passes would
    // keep the loop at one place.
    if (pattern.size() == 0) return starts;
    for (int start = 0; start <= text.size() - pattern.size();) {
        const bool found = occurs_at(text, start, pattern);
        if (found) starts.push_back(start);
        // After a match the search moves on by the spacing: for "aa" in "aaaa", findstr's 1 gives
        // 0, 1 and 2, while strrep's 2 gives 0 and 2.
        start += found ? spacing : 1;
    }
    return starts;
}

// The text with the replacement in place of the `length` elements at each start.
M<double> spliced(const M<double>& text, const std::vector<int>& starts, int length, const M<double>& replacement) {
    // Worked out in floating point, so that a huge result is refused before the cast to int below.
    // Replacing 2 pieces of 3 elements by 1 element each in a text of 10 gives 10 + 2 * (1 - 3) =
    // 6.
    const double count = text.size() + 1.0 * starts.size() * (replacement.size() - length);
    if (error_too_large(count)) return x_M;

    M<double> result = make_array({1, static_cast<int>(count)}, text.isc() || replacement.isc());
    int written = 0, kept = 0;
    const auto append = [&](const M<double>& source, int first, int last) {
        for (int k = first; k < last; ++k) store_value(result, written++, stored_value(source, k));
    };
    // `kept` is the first element of the text not yet copied or replaced. The starts must ascend
    // and lie at least `length` apart, which strrep ensures through its spacing.
    for (const int start : starts) {
        append(text, kept, start);
        append(replacement, 0, replacement.size());
        kept = start + length;
    }
    append(text, kept, text.size());
    result.setstr(text.isstr() || (replacement.isstr() && replacement.size() > 0));
    return result;
}

// The rest starts with the delimiter that ended the token, and is empty if the token ran to the
// end.
struct Token {
    M<double> token, rest;
};

// The codes of the delimiters in order, so that a long list of them is searched in steps of halves. NaN is none of
// them, as it equals nothing.
class DelimiterSet {
public:
    explicit DelimiterSet(const M<double>& codes) {
        for (int k = 0; k < codes.size(); ++k) {
            const Complex code = stored_value(codes, k);
            // A NaN would break the strict order that the sorting and the binary search rely on.
            if (!std::isnan(code.real()) && !std::isnan(code.imag())) codes_.push_back(code);
        }
        std::ranges::sort(codes_, before);
    }

    bool holds(Complex code) const {
        return !std::isnan(code.real()) && !std::isnan(code.imag()) && std::ranges::binary_search(codes_, code, before);
    }

private:
    // -0 and 0 fall together, as they are equal.
    static bool before(Complex a, Complex b) {
        return a.real() < b.real() || (a.real() == b.real() && a.imag() < b.imag());
    }

    std::vector<Complex> codes_;
};

// Two empty values when the heap refuses a block.
Token first_token(const M<double>& s, const M<double>& delimiters) {
    return unwinding_refusals([&] {
        const M<double> text = as_full(s);
        const DelimiterSet delimiter_set(as_full(delimiters));
        const auto is_delimiter = [&](int position) { return delimiter_set.holds(stored_value(text, position)); };
        // Leading delimiters are skipped and belong to neither part: ",ab,c" cut at "," gives
        // first 1 and last 3, so the token is "ab" and the rest ",c".
        int first = 0;
        while (first < text.size() && is_delimiter(first)) ++first;
        int last = first;
        while (last < text.size() && !is_delimiter(last)) ++last;

        Token found{elements_between(text, first, last), elements_between(text, last, text.size())};
        found.token.setstr(s.isstr() || delimiters.isstr());
        found.rest.setstr(found.token.isstr());
        return found;
    });
}

M<double> white_space() {
    constexpr double codes[] = {'\t', '\n', '\v', '\f', '\r', blank};
    return row_of(codes);
}

}  // namespace

M<double> strmatch(const M<double>& str, const M<double>& strs, const M<double>& exact) {
    return unwinding_refusals([&] {
        const M<double> wanted = deblank(str), candidates = as_full(strs);
        // Unless an exact match is asked for, only as many characters as the wanted text has are
        // compared, so "ma" matches "max".
        const M<double> columns = first_value_or(exact, 0) == 0 ? wanted.length() : INT_MAX;
        std::vector<double> hits;
        for (int row = 0; row < candidates.rows(); ++row) {
            M<double> candidate = row_of(row_codes(candidates, row));
            candidate.setstr(strs.isstr());
            // Trailing blanks are dropped on both sides, so the padding that makes rows equally
            // long does not count.
            if (first_value(strncmp(wanted, deblank(candidate), columns)) != 0) hits.push_back(row + 1);
        }
        return column_of(hits);
    });
}

M<double> strmatch(const M<double>& str, const M<M<double>>& c, const M<double>& exact) {
    return unwinding_refusals([&] {
        // Of several texts, str2mat makes an empty one a blank row, so the row numbers keep step
        // with the elements when each has one row.
        const M<double> strs = str2mat(c);
        return failed(strs) ? x_M : strmatch(str, strs, exact);
    });
}

M<double> strmatch(const M<double>&) { return l_2405("strmatch", 1); }
M<double> strmatch(const M<double>& str, const M<double>& strs) { return strmatch(str, strs, zero_M); }
M<double> strmatch(const M<double>& str, const M<M<double>>& c) { return strmatch(str, c, zero_M); }

M<double> findstr(const M<double>& a, const M<double>& b) {
    // The shorter is sought in the longer, whichever comes first; equal sizes do not swap, so this
    // recurs once at most.
    if (a.size() < b.size()) return findstr(b, a);
    return unwinding_refusals([&] {
        const std::vector<int> starts = occurrences(as_full(a), as_full(b), 1);
        M<double> result = make_array({1, static_cast<int>(starts.size())});
        std::ranges::transform(starts, result.pr, [](int start) { return start + 1; });
        return result;
    });
}

M<double> findstr(const M<double>&) { return l_2405("findstr", 1); }

M<double> strrep(const M<double>& s, const M<double>& from, const M<double>& to) {
    return unwinding_refusals([&] {
        const M<double> text = as_full(s);
        const std::vector<int> starts = occurrences(text, as_full(from), from.size());
        return starts.empty() ? unnamed(s) : spliced(text, starts, from.size(), as_full(to));
    });
}

M<M<double>> strrep(const M<M<double>>& c, const M<double>& from, const M<double>& to) {
    return unwinding_refusals([&] { return map_elements(c, [&](const M<double>& s) { return strrep(s, from, to); }); });
}

M<double> strrep(const M<double>&) { return l_2405("strrep", 1); }
M<double> strrep(const M<double>&, const M<double>&) { return l_2405("strrep", 2); }

M<double> strtok(const M<double>& s, const M<double>& delimiters, i_o_t, Mr<double> token, Mr<double> rest) {
    // Both parts are worked out before either output is assigned.
    const Token found = first_token(s, delimiters);
    token = found.token;
    rest = found.rest;
    return x_M;
}

M<double> strtok(const M<double>& s) { return strtok(s, white_space()); }
M<double> strtok(const M<double>& s, const M<double>& delimiters) { return first_token(s, delimiters).token; }
M<double> strtok(const M<double>& s, i_o_t, Mr<double> token, Mr<double> rest) {
    return strtok(s, white_space(), i_o, token, rest);
}

}  // namespace arraxis
