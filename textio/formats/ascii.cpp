#include "textio/formats/ascii.h"

#include <fstream>

#include "arraxis/manipulation.h"
#include "core/machine.h"
#include "core/report.h"
#include "core/text.h"
#include "platform/files.h"
#include "textio/files/streams.h"
#include "textio/formatted/conversion.h"
#include "textio/formatted/scan_input.h"
#include "textio/strings/characters.h"

inline namespace arraxis {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr std::string_view separators = " ,\t";
constexpr Conversion field{.letter = 'g', .width = 23, .precision = 13};

struct Spelling {
    std::string_view word;
    double value;
};

// Those that begin with a digit are how some C libraries print these values, and may go on with zeros and an exponent.
constexpr Spelling spellings[] = {{"inf", ieee_inf},   {"infinity", ieee_inf}, {"1.#inf", ieee_inf},
                                  {"1.#io", ieee_inf}, {"nan", ieee_nan},      {"1.#qnan", ieee_nan},
                                  {"1.#qo", ieee_nan}, {"1.#ind", ieee_nan}};

// A token that holds one of these anywhere, in this case, stands for its value, whatever surrounds it: "Info" reads as
// Inf. The first that a token holds decides, in this order.
constexpr Spelling held_spellings[] = {{"-Inf", -ieee_inf}, {"Inf", ieee_inf}, {"NaN", ieee_nan}};

std::optional<double> special_value(std::string_view token) {
    for (const auto& [word, value] : held_spellings) {
        if (token.find(word) != token.npos) return value;
    }
    const bool negative = token.starts_with('-');
    if (negative || token.starts_with('+')) token.remove_prefix(1);
    for (const auto& [word, value] : spellings) {
        const std::string_view compared = word.starts_with('1') ? token.substr(0, word.size()) : token;
        if (str_icmp(compared, word) == 0) return negative && value == ieee_inf ? -value : value;
    }
    return std::nullopt;
}

// A token is a number, a word, which takes no column, or a number followed by more, which cannot be read.
struct Token {
    enum Kind { number, word, malformed } kind;
    double value = 0;
};

Token token_value(std::string_view token) {
    ScanInput input{std::string(token)};
    input.skip_white_space();
    const std::optional<double> number = input.read_decimal();
    if (number && input.peek() == EOF) return {Token::number, *number};
    if (const std::optional<double> special = special_value(token)) return {Token::number, *special};
    return {number ? Token::malformed : Token::word};
}

// Gives the first token that cannot be read, if there is one.
std::optional<std::string_view> append_numbers(std::string_view line, std::vector<double>& values) {
    if (line.starts_with('%') || line.starts_with('#')) return std::nullopt;
    for (std::size_t start, end = 0; (start = line.find_first_not_of(separators, end)) != line.npos;) {
        end = line.find_first_of(separators, start);
        const std::string_view text = line.substr(start, end - start);
        const Token token = token_value(text);
        if (token.kind == Token::malformed) return text;
        if (token.kind == Token::number) values.push_back(token.value);
    }
    return std::nullopt;
}

// Reads a line that ends in LF, CR LF or a lone CR, and leaves out its end; false when the input has run out.
bool read_line(std::istream& input, std::string& line) {
    line.clear();
    std::streambuf& buffer = *input.rdbuf();
    for (int c = buffer.sbumpc(); c != EOF; c = buffer.sbumpc()) {
        if (c == '\n') return true;
        if (c == '\r') {
            if (buffer.sgetc() == '\n') buffer.sbumpc();
            return true;
        }
        line += static_cast<char>(c);
    }
    return !line.empty();
}

}  // namespace

M<double> read_ascii_matrix(const std::string& file) {
    std::ifstream input(file);
    if (!input || platform::is_directory(file)) return fail("loadascii: %s not found", file.c_str());

    std::vector<double> values;
    std::size_t cols = 0;
    std::string line;
    for (int line_number = 1; read_line(input, line); ++line_number) {
        if (line_number == 1 && line.starts_with(byte_order_mark)) line.erase(0, byte_order_mark.size());
        const std::size_t before = values.size();
        if (const std::optional<std::string_view> bad = append_numbers(line, values)) {
            return fail("loadascii: '%s' on line %s of %s is not a number", std::string(*bad).c_str(), line_number,
                        file.c_str());
        }
        const std::size_t count = values.size() - before;
        if (cols == 0) cols = count;
        if (count != 0 && count != cols) return fail("loadascii: matrix in %s is not rectangular", file.c_str());
        if (error_too_large(values.size())) return x_M;
    }
    if (input.bad()) return fail(could_not_read_file, file.c_str());
    if (values.empty()) return {};
    return transpose(reshaped(row_of(values), {static_cast<int>(cols), static_cast<int>(values.size() / cols)}));
}

void write_ascii_matrix(std::FILE* stream, const M<double>& x) {
    const M<double> matrix = as_full(x);
    for (int row = 0; row < matrix.rows() && !std::ferror(stream); ++row) {
        std::string line;
        for (const double value : row_codes(matrix, row)) append_number(line, field, value);
        line += '\n';
        std::fputs(line.c_str(), stream);
    }
}

}  // namespace arraxis
