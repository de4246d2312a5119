/*
 * Turns arrays and cell arrays into text on the console. disp leads to print_pages, which splits
 * arrays of three or four dimensions into pages, and print_matrix then picks the layout: sparse
 * entries, characters, numbers or cell summaries. The dense number and cell layouts build their
 * rows in print_rows from one text per element, made equally wide beforehand so that columns line
 * up. Numbers follow the shared flag format_short, which format() sets. print_with_header,
 * celldisp and usage print their own heading and then call disp.
 */
#include "arraxis/display.h"

#include <algorithm>
#include <cmath>

#include "arraxis/console.h"
#include "arraxis/predicates.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"

inline namespace arraxis {
namespace {

bool format_short = true;

int number_text_width(std::span<const double> values) {
    std::size_t width = 0;
    for (const double value : values) width = std::max(width, number_text(number_format(), value).size());
    return static_cast<int>(width);
}

// The texts of the elements of one array, which all have the same width.
class ElementTexts {
public:
    // Both parts are measured before anything is printed, so one format fits every element. The 2
    // extra places keep at least two blanks in front of each real part. With the values 1 and
    // -12.5 the widest text has 5 characters, so the real format becomes "%7.4g" in short mode.
    explicit ElementTexts(const M<double>& x)
        : x_(x),
          real_format_(format_of_width(number_text_width(real_parts(x)) + 2)),
          imag_format_(format_of_width(number_text_width(imag_parts(x)))) {}

    // Stored element k; an imaginary part of zero shows as blanks.
    std::string operator[](int k) const {
        const std::string real_text = number_text(real_format_.c_str(), x_.pr[k]);
        if (!x_.pi) return real_text;
        const double im = x_.pi[k];
        // The sign is written separately, so the number itself goes through fabs. The text is
        // built even for a zero part, because its length tells how many blanks keep the columns
        // aligned.
        const std::string imag_text = (im > 0 ? " +" : " -") + number_text(imag_format_.c_str(), std::fabs(im)) + "i";
        return real_text + (im == 0 ? std::string(imag_text.size(), ' ') : imag_text);
    }

private:
    // Puts the width between the percent sign and the rest of number_format(), whose first
    // character is skipped: 7 and "%.4g" give "%7.4g".
    static std::string format_of_width(int width) { return formatted("%%%d%s", width, number_format() + 1); }

    // Held by reference, so the array must outlive this object.
    const M<double>& x_;
    std::string real_format_, imag_format_;
};

void print_line(const std::string& text) { qv_print((text + "\n").c_str()); }

int digit_count(int n) { return static_cast<int>(std::to_string(n).size()); }

void print_entries(const M<double>& x) {
    if (x.nnz == 0) return print_line("All zeros sparse");
    const ElementTexts texts(x);
    const int digits = digit_count(x.length());
    for (int k = 0; k < x.nnz; ++k) {
        // Stored indices are zero-based and run down the columns, so the quotient by the row count
        // is the column and the remainder the row. With 3 rows, index 7 gives column 2 and row 1,
        // printed one-based as (2,3). The division is reached with at least one stored entry.
        const auto [col, row] = std::div(x.ir[k], x.rows());
        const std::string index = isvector(x) ? formatted("(%*d) ", digits, x.ir[k] + 1)
                                              : formatted("(%*d,%*d) ", digits, row + 1, digits, col + 1);
        print_line(index + texts[k]);
    }
}

void print_characters(const M<double>& x) {
    for (int row = 1; row <= x.rows(); ++row) {
        for (int col = 1; col <= x.cols(); ++col) qv_printf("%c", character_of(*x.addr(row, col)));
        qv_print("\n");
    }
}

// Prints each row from the texts of its elements, which are given by linear position.
template <class T, class TextAt>
void print_rows(const M<T>& x, TextAt text_at) {
    for (int row = 0; row < x.rows(); ++row) {
        std::string line;
        // Linear positions run down the columns, so the next element of the same row lies x.rows()
        // further on.
        for (int col = 0; col < x.cols(); ++col) line += text_at(row + col * x.rows());
        print_line(line);
    }
}

void print_matrix(const M<double>& x) {
    x.getreal();
    if (x.size() == 0) qv_print("[]\n");
    // Sparse is tested before text, so a sparse text array is listed by its entries and not as
    // characters.
    if (x.issparse()) return print_entries(x);
    if (x.isstr()) return print_characters(x);
    const ElementTexts texts(x);
    print_rows(x, [&](int k) { return texts[k]; });
}

std::string cell_summary(const M<double>& element) {
    constexpr int longest_shown_text = 16;
    if (element.size() == 0) return "";
    if (element.isstr() && element.rows() == 1 && element.size() <= longest_shown_text) {
        return text_of(element, longest_shown_text);
    }
    if (element.size() == 1 && !element.isc()) return number_text(number_format(), first_value(element));
    return formatted("%dx%d %s", element.rows(), element.cols(), element.isstr() ? "string" : "double");
}

void print_matrix(const M<M<double>>& c) {
    if (c.size() == 0) return print_line("{}");
    // A lone cell is shown in full: its content goes back through disp, which may in turn meet
    // another cell array.
    if (c.size() == 1) return void(disp(*c.pr));
    std::vector<std::string> texts(c.size());
    std::ranges::transform(cell_elements(c), texts.begin(), cell_summary);
    // The maximum needs a non-empty range, which the size tests above ensure. As no text is longer
    // than width, the subtraction below cannot wrap around. The texts "1" and "ab" give width 2
    // and the line "[1]  [ab] ".
    const std::size_t width = std::ranges::max(texts, {}, &std::string::size).size();
    print_rows(c, [&](int k) { return "[" + texts[k] + "] " + std::string(width - texts[k].size(), ' '); });
}

template <class T>
M<double> print_pages(const M<T>& x) {
    return unwinding_refusals([&]() -> M<double> {
        if (x.ndims == 2) print_matrix(x);
        // dims[3] is read for three-dimensional arrays too and must be 1 there for each page to be
        // printed once. A 2x2x3 array gives the headings (:,:,1) to (:,:,3).
        for (int volume = 1; x.ndims > 2 && volume <= x.dims[3]; ++volume) {
            for (int page = 1; page <= x.dims[2]; ++page) {
                x.ndims == 3 ? qv_printf("(:,:,%d)\n", page) : qv_printf("(:,:,%d,%d)\n", page, volume);
                // The indexed page is turned into an M<T> of its own, so that the element type
                // chooses between the two print_matrix overloads.
                print_matrix(M<T>(x(c_p, c_p, page, volume)));
            }
        }
        return x_M;
    });
}

// A real dense 2x3 array gives " (2x3)=6 elements, dense real ". Text has no number type, so that
// place stays empty.
template <class T>
std::string header(const M<T>& x) {
    std::string sizes = std::to_string(x.rows());
    for (int dim = 1; dim < x.ndims; ++dim) sizes += formatted("x%d", x.dims[dim]);
    const char* kind = x.isstr() ? "string" : x.issparse() ? "sparse" : "dense";
    const char* number_type = x.isstr() ? "" : x.isc() ? "complex" : "real";
    return formatted(" (%s)=%d elements, %s %s %s", sizes.c_str(), x.size(), kind, number_type,
                     x.is_cell ? "cell" : "");
}

const char* shown_name(const MObject& x) { return x.name ? x.name : "ans"; }

template <class T>
M<double> print_with_header(const M<T>& x) {
    return unwinding_refusals([&]() -> M<double> {
        qv_print(shown_name(x));
        qv_printf("%s = \n", header(x).c_str());
        return disp(x);
    });
}

template <class T>
void print_summary(const M<T>& x) {
    qv_printf("%-20s%s\n", x.name ? x.name : "", header(x).c_str());
}

// An integer of the size that %zx expects.
std::size_t address_of(const void* pointer) { return reinterpret_cast<std::size_t>(pointer); }

}  // namespace

// Callers rely on the result starting with a percent sign and having no width: ElementTexts
// inserts its own width after the first character.
const char* number_format() { return format_short ? "%.4g" : "%.12g"; }

M<double> format() { return format(text_value("short")); }
M<double> format(M<double> mode, M<double>) { return format(mode); }

M<double> format(M<double> mode) {
    // The first letter decides, in either case: "Long" selects 12 digits, while any other text, an
    // empty one included, selects 4.
    format_short = !str_lower(text_of(mode, 9)).starts_with('l');
    return x_M;
}

M<double> disp(const M<double>& x) { return print_pages(x); }
M<double> disp(const M<M<double>>& c) { return print_pages(c); }
M<double> puts(const M<double>& x) { return disp(x); }

// An argument that shares its block with x_M is handed back as x_M with nothing printed; the cell
// overload makes this test by name.
M<double> disp_all(M<double> x) { return x.block == x_M.block ? x_M : print_with_header(x); }
M<double> disp_all(M<M<double>> c) { return c.issamename(x_Mp) ? x_M : print_with_header(c); }

void whos_line(const M<double>& x) { print_summary(x); }
void whos_line(const M<M<double>>& c) { print_summary(c); }

M<double> celldisp(const M<M<double>>& c) {
    return unwinding_refusals([&]() -> M<double> {
        for (int row = 1; row <= c.rows(); ++row) {
            for (int col = 1; col <= c.cols(); ++col) {
                qv_printf("%s(%d,%d)\n", shown_name(c), row, col);
                disp(*c.addr(row, col));
            }
        }
        return x_M;
    });
}

M<double> dump(const M<double>& x) {
    qv_printf("**dump of %s\n", name_or_unknown(x.name));
    const std::string parts = formatted("pr = %zx pi = %zx", address_of(x.pr), address_of(x.pi));
    print_line(x.issparse() ? parts + formatted(" index = %zx nnz = %d", address_of(x.ir), x.nnz) : parts);
    qv_printf("ndims = %d  dims = ", x.ndims);
    // Goes through the whole dims array of the shape, so sizes beyond ndims are listed as well.
    for (const int size : shape_of(x).dims) qv_printf("%d ", size);
    qv_printf("str = %d sparse = %d logical = %d\n", x.isstr(), x.issparse(), x.islogical());
    return x_M;
}

M<double> usage(const M<double>& text) {
    return unwinding_refusals([&]() -> M<double> {
        qv_print("Usage: ");
        return disp(text);
    });
}

M<double> smiley() {
    qv_print("8-)\n");
    return nop_M;
}

}  // namespace arraxis
