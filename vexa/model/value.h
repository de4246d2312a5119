// Property values as the engine keeps them.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

// A column-major array of numbers or of character codes.
struct Value {
    std::array<int, 4> dims{0, 0, 1, 1};
    bool is_text = false;
    std::vector<double> data;

    Value() = default;
    Value(double number) : dims{1, 1, 1, 1}, data{number} {}
    Value(const char* text);

    static Value row(std::vector<double> numbers);
    static Value zeros(int rows, int cols, int pages = 1);
    // A text with one row for each line, padded with blanks.
    static Value from_lines(std::string_view text);

    int rows() const { return dims[0]; }
    int cols() const { return dims[1]; }
    std::size_t size() const { return data.size(); }
    bool empty() const { return data.empty(); }
    double operator[](std::size_t k) const { return data[k]; }
    double& at(int row, int col, int page = 0) { return data[offset(row, col, page)]; }
    double at(int row, int col, int page = 0) const { return data[offset(row, col, page)]; }

    // Whether this is exactly that many numbers.
    bool is_numbers(std::size_t count) const { return !is_text && size() == count; }
    // Whether this is the keyword, in any case.
    bool is(std::string_view keyword) const;
    // The first element, if it is a finite number.
    double number_or(double otherwise) const;
    // The first row of a text.
    std::string text() const;
    // The rows of a text without their trailing blanks, split further at any separator; numbers are written out.
    std::vector<std::string> lines(char separator = '\n') const;
    // The same lines as one text.
    std::string joined_lines() const;

private:
    std::size_t offset(int row, int col, int page) const {
        return row + rows() * (col + cols() * static_cast<std::size_t>(page));
    }
};

// The low 8 bits of a character code.
inline char byte_of(double code) { return std::abs(code) < 1e9 ? static_cast<char>(static_cast<int>(code)) : '\0'; }

// A number in the form "%g".
std::string written(double number);

// Names and keywords match in any case.
bool same_name(std::string_view a, std::string_view b);

struct NameOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace vexa
