/*
 * Answers queries about the machine's numbers by index and translates between byte orders and
 * their names. An index out of range raises an error, and if the handler returns, its 0 becomes
 * the result.
 */
#include "core/machine.h"

#include <numbers>

#include "core/report.h"
#include "core/text.h"

inline namespace arraxis {

double d1mach(int which) {
    // Divided in long double, so the quotient is rounded to double only at the end.
    constexpr double log10_2 = std::numbers::ln2_v<long double> / std::numbers::ln10_v<long double>;
    constexpr double values[] = {machine_realmin, machine_realmax, machine_eps / 2, machine_eps,
                                 log10_2,         ieee_inf,        ieee_nan};
    return which >= 1 && which <= std::ssize(values) ? values[which - 1] : error("d1mach: i out of range");
}

int i1mach(int which) {
    switch (which) {
        case 9: return std::numeric_limits<int>::max();
        case 14: return std::numeric_limits<double>::digits;
        case 15: return std::numeric_limits<double>::min_exponent;
        case 16: return std::numeric_limits<double>::max_exponent;
        default: return error("i1mach: i out of range");
    }
}

machine_format parse_machine_format(const M<double>& name) {
    const std::string text = text_of(name, 14);
    if (text == "b" || text == "ieee-be") return machine_format::big_endian;
    if (text == "l" || text == "ieee-le") return machine_format::little_endian;
    // Resolves to the order of the machine the program was built for, so callers never see a
    // separate native value.
    if (text == "n" || text == "native") return native_machine_format;
    return machine_format::unknown;
}

const char* machine_format_name(machine_format format) {
    // Every format but big_endian, unknown included, gives "ieee-le".
    return format == machine_format::big_endian ? "ieee-be" : "ieee-le";
}

}  // namespace arraxis
