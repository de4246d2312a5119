/*
 * Builds property values as column-major arrays of doubles and turns them back into strings. A
 * text is split into lines and padded with blanks to a rectangle; the readers go back through
 * row_text, one row at a time. Dimensions and data have to agree, so texts get their storage from
 * zeros(), which sets both together. The comparisons at the end ignore the case of ASCII letters.
 */
#include "vexa/model/value.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <new>
#include <utility>

namespace vexa {
namespace {

char lower_case(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::vector<std::string> split(std::string_view text, char separator) {
    // Starting with one part means that an empty text still gives one empty part, and "a,,b" split
    // at commas gives three.
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

std::string row_text(const Value& value, int row) {
    std::string text;
    for (int col = 0; col < value.cols(); ++col) {
        // A code of zero, or one too large for byte_of, yields '\0' and is left out of the string.
        if (const char c = byte_of(value.at(row, col))) text += c;
    }
    return text;
}

}  // namespace

Value::Value(const char* text) : Value(from_lines(text)) {}

Value Value::row(std::vector<double> numbers) {
    Value value;
    if (!numbers.empty()) value.dims = {1, static_cast<int>(numbers.size()), 1, 1};
    value.data = std::move(numbers);
    return value;
}

Value Value::zeros(int rows, int cols, int pages) {
    // The product is taken in double because three ints could overflow an int. A count of zero
    // leaves the dimensions at 0 x 0, so loops over rows() do not run for an empty text.
    const double count = static_cast<double>(rows) * cols * pages;
    if (count >= INT_MAX) throw std::bad_alloc();
    Value value;
    if (count > 0) value.dims = {rows, cols, pages, 1};
    value.data.resize(static_cast<std::size_t>(count));
    return value;
}

Value Value::from_lines(std::string_view text) {
    const std::vector<std::string> lines = split(text, '\n');
    std::size_t width = 0;
    for (const std::string& line : lines) width = std::max(width, line.size());
    Value value = zeros(static_cast<int>(lines.size()), static_cast<int>(width));
    value.is_text = true;
    for (int row = 0; row < value.rows(); ++row) {
        const std::string& line = lines[row];
        for (int col = 0; col < value.cols(); ++col) {
            // Bytes above 127 are stored as negative codes, such as 0xE9 as -23; byte_of turns
            // them back into the same byte.
            value.at(row, col) = col < std::ssize(line) ? static_cast<signed char>(line[col]) : ' ';
        }
    }
    return value;
}

bool Value::is(std::string_view keyword) const {
    return is_text && std::ranges::equal(data, keyword, [](double code, char c) {
               return lower_case(byte_of(code)) == lower_case(c);
           });
}

double Value::number_or(double otherwise) const {
    return !is_text && !empty() && std::isfinite(data[0]) ? data[0] : otherwise;
}

std::string Value::text() const { return is_text && !empty() ? row_text(*this, 0) : std::string(); }

std::vector<std::string> Value::lines(char separator) const {
    std::vector<std::string> lines;
    if (!is_text) {
        for (const double number : data) lines.push_back(written(number));
        return lines;
    }
    for (int row = 0; row < rows() && !empty(); ++row) {
        for (std::string& line : split(row_text(*this, row), separator)) {
            // For a line of blanks alone, find_last_not_of gives npos, and npos + 1 wraps to 0, so
            // the whole line is erased.
            line.erase(line.find_last_not_of(' ') + 1);
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::string Value::joined_lines() const {
    std::string text;
    for (const std::string& line : lines()) text += line + '\n';
    if (!text.empty()) text.pop_back();
    return text;
}

std::string written(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

bool same_name(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, lower_case, lower_case); }

bool NameOrder::operator()(std::string_view a, std::string_view b) const {
    // Length decides first, so "zoom" sorts before "alpha". Names that same_name matches come out
    // as equivalent.
    if (a.size() != b.size()) return a.size() < b.size();
    return std::ranges::lexicographical_compare(a, b, {}, lower_case, lower_case);
}

}  // namespace vexa
