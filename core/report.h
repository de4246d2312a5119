// How the library reports bad input.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "arraxis/constants.h"
#include "arraxis/errors.h"

inline namespace arraxis {

inline constexpr const char* out_of_memory = "Out of memory!";
inline constexpr const char* too_many_dimensions = "reshape: too many dimensions";
inline constexpr const char* wrong_size = "reshape: size is wrong";
inline constexpr const char* rows_differ = "horzcat: # of rows different";

inline const char* name_or_unknown(const char* name) { return name ? name : "?"; }

// The variable's name; without one "=3" for a single element and "(temporary)" for anything else.
std::string operand_name(const M<double>& x);

// What stands for one %s of a message: a text, a whole number, or a value, which shows as its name or "?".
class MessageText {
public:
    MessageText(const char* text) : text_(name_or_unknown(text)) {}
    MessageText(std::string_view text) : text_(text) {}
    MessageText(std::integral auto number) : text_(std::to_string(number)) {}
    MessageText(const MObject& value) : MessageText(value.name) {}

    const char* c_str() const { return text_.c_str(); }

private:
    std::string text_;
};

// Raises an error with up to five arguments. The hook may return, throw or end the process.
template <class... Arguments>
[[gnu::cold]] void report(const char* format, const Arguments&... arguments) {
    error(format, MessageText(arguments).c_str()...);
}

// Raises an error, and gives what a failed call returns.
template <class... Arguments>
[[gnu::cold]] M<double> fail(const char* format, const Arguments&... arguments) {
    report(format, arguments...);
    return x_M;
}

// Whether a call returned x_M; if it had a result to give, its error has been reported.
inline bool failed(const MObject& result) { return result.issamename(x_Mp); }

[[noreturn]] void exit_after_error();

// Raises an error after which nothing can go on.
template <class... Arguments>
[[noreturn]] void report_and_exit(const char* format, const Arguments&... arguments) {
    report(format, arguments...);
    exit_after_error();
}

// Raises "Out of memory!", and gives true, when no array can hold that many elements. Multiply sizes as doubles.
// INT_MAX itself is refused, as that is what round_int and trunc_int_sat make of any larger size.
inline bool error_too_large(double count) {
    if (count < INT_MAX) return false;
    report(out_of_memory);
    return true;
}

}  // namespace arraxis
