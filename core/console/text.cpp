/*
 * Converts between arrays, C++ strings and printed numbers, and holds small text helpers. Printing
 * goes through formatted_list, which sizes its result to fit; number_text adds the uniform
 * spelling of infinities and NaN on top of it. Case handling covers the letters A to Z and does
 * not depend on the locale.
 */
#include "core/text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "arraxis/conversions.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

struct Spelling {
    const char* theirs;
    const char* ours;
};

// Each replacement is as long as what it replaces, so the text can be changed in place and column
// widths hold. Signed spellings come before the bare ones: if "INF" went first, "+INF" would turn
// into "+Inf" and keep its plus sign. The minus of "-inf" stays, giving "-Inf".
constexpr Spelling spellings[] = {{"+INF", " Inf"}, {"INF", "Inf"},   {"inf", "Inf"}, {"+NAN", " NaN"},
                                  {"-NAN", " NaN"}, {"-nan", " NaN"}, {"NAN", "NaN"}, {"nan", "NaN"}};

unsigned char lower_case(unsigned char character) {
    return character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character;
}

}  // namespace

std::string text_of(const M<double>& x) {
    return unwinding_refusals([&] {
        // Starts as zero characters because a sparse array stores just some positions; those
        // without an entry stay '\0'.
        std::string text(x.size(), '\0');
        for (int k = 0; k < x.nnz; ++k) text[stored_position(x, k)] = character_of(x.pr[k]);
        return text;
    });
}

std::string text_of(const M<double>& x, int max_length) {
    return unwinding_refusals([&] {
        // One place more than the text needs, for the terminator. The result is then cut at the
        // first zero character, whereas the overload above keeps such characters.
        std::string text(std::min(x.size(), max_length) + 1, '\0');
        Mstr(x, text.data(), static_cast<int>(text.size()));
        text.resize(std::strlen(text.c_str()));
        return text;
    });
}

M<double> text_value(std::string_view text) {
    return unwinding_refusals([&] {
        M<double> result(0, 1, static_cast<int>(text.size()));
        std::ranges::transform(text, result.pr, code_of);
        result.setstr(1);
        return result;
    });
}

std::string formatted_list(const char* format, std::va_list arguments) {
    std::va_list again;
    // The first vsnprintf uses up its argument list, so a second pass needs this copy.
    va_copy(again, arguments);
    char buffer[256];
    // A formatting error gives a negative length, which is treated as empty text.
    const std::size_t length = std::max(std::vsnprintf(buffer, sizeof buffer, format, arguments), 0);
    std::string text(buffer, std::min(length, sizeof buffer - 1));
    if (length > text.size()) {
        // A text of 300 characters leaves 255 in the buffer, so the string grows to 300 and is
        // printed again. The count of length + 1 lets the terminator fall on the string's own.
        text.resize(length);
        std::vsnprintf(text.data(), length + 1, format, again);
    }
    va_end(again);
    return text;
}

std::string formatted(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = formatted_list(format, arguments);
    va_end(arguments);
    return text;
}

void fix_inf_nan(double value, char* text) {
    if (std::isfinite(value)) return;
    for (const auto& [theirs, ours] : spellings) {
        if (char* found = std::strstr(text, theirs)) std::memcpy(found, ours, std::strlen(ours));
    }
}

std::string number_text(const char* conversion, double value) {
    // Clearing the sign of a NaN keeps a meaningless minus out of the output.
    std::string text = formatted(conversion, std::isnan(value) ? std::fabs(value) : value);
    fix_inf_nan(value, text.data());
    return text;
}

std::string str_lower(std::string_view text) {
    std::string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), lower_case);
    return lowered;
}

int str_icmp(std::string_view a, std::string_view b) {
    for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
        // A missing character counts as 0, so a shorter text sorts before a longer one that it
        // begins: "ab" against "ABC" gives 0 - 99.
        const int difference = (k < a.size() ? lower_case(a[k]) : 0) - (k < b.size() ? lower_case(b[k]) : 0);
        if (difference != 0) return difference;
    }
    return 0;
}

std::vector<std::string> split_text(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    // Running up to and including text.size() keeps empty pieces, also at the end: "a;;b;" gives
    // "a", "", "b" and "", and an empty text gives one empty piece.
    for (std::size_t start = 0, end; start <= text.size(); start = end + 1) {
        end = std::min(text.find_first_of(separators, start), text.size());
        pieces.emplace_back(text.substr(start, end - start));
    }
    return pieces;
}

// Returns a pointer into the argument. The terminator is not a space, so the loop stops there at
// the latest. The cast is needed because isspace is undefined for negative values.
const char* skip_space(const char* text) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    return text;
}

}  // namespace arraxis
