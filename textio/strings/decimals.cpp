// Numbers to and from decimal text.
#include <cmath>

#include "arraxis/numerals.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"
#include "textio/formatted/conversion.h"
#include "textio/formatted/scan_input.h"
#include "textio/strings/characters.h"

// Writes matrices as decimal text and reads single numbers back. num2str and int2str go through
// rows_as_text, which fills one string per row before text_matrix joins them; num2str hands back a
// matrix that already is text. str2num reads with a ScanInput, and setstr converts nothing: it
// only marks the same numbers as text.
inline namespace arraxis {
namespace {

constexpr int default_digits = 4;

void append_imaginary_part(std::string& text, const Conversion& conversion, double part) {
    if (part == 0) return;
    // A NaN part is neither 0 nor below it, so it gets a plus sign.
    text += part < 0 ? '-' : '+';
    append_number(text, conversion, std::fabs(part));
    text += 'i';
}

// A row of text for each row of the full array, with one blank between the elements.
M<double> rows_as_text(const M<double>& x, const Conversion& conversion, bool complex) {
    return unwinding_refusals([&]() -> M<double> {
        std::vector<std::string> rows(x.rows());
        for (int k = 0; k < x.size(); ++k) {
            // Elements are stored column by column: with 2 rows, element 3 goes to row 1 and,
            // lying beyond the first column, gets a blank first.
            std::string& text = rows[k % x.rows()];
            if (k >= x.rows()) text += ' ';
            append_number(text, conversion, x.pr[k]);
            if (complex) append_imaginary_part(text, conversion, x.pi[k]);
        }
        return text_matrix(rows);
    });
}

}  // namespace

M<double> num2str(M<double> x, const M<double>& precision) {
    if (x.size() == 0) return nop_M;
    x.getfull();
    if (x.isstr()) return unnamed(x);
    // A precision of 0 or less counts as 1 digit, and the next line caps large ones.
    const int digits = std::max(trunc_int_sat(first_value_or(precision, default_digits)), 1);
    return rows_as_text(x, {.letter = 'g', .precision = std::min(digits, max_significant_digits)}, x.isc());
}

M<double> num2str(const M<double>& x) { return num2str(x, nop_M); }

M<double> int2str(M<double> x) { return x.size() == 0 ? nop_M : rows_as_text(as_full(x), {.letter = 'd'}, false); }

M<double> str2num(const M<double>& s) {
    if (!s.isstr()) {
        report("str2num: input is not a string");
        return 0.0;
    }
    ScanInput input(text_of(s));
    input.skip_white_space();
    // Text that gives no number yields the empty matrix, unlike a non-string, which yields 0.
    const std::optional<double> number = input.read_real();
    return number ? M<double>(*number) : nop_M;
}

M<double> setstr(const M<double>& x) {
    M<double> result = unnamed(x);
    result.setstr(1);
    return result;
}

M<double> string(const M<double>& x) { return setstr(x); }

}  // namespace arraxis
