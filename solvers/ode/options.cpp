/*
 * Builds the vector of ODE options from name and value pairs and reads single entries back; zero
 * in the vector means unset. The odeset overloads hand their pairs to options_from, and odeget
 * finds its position with the same ode_option_index, so both agree on names and order. Reading
 * goes through ode_option, which lets only positive numbers pass.
 */
#include "solvers/ode/options.h"

#include <string_view>

#include "arraxis/conversions.h"
#include "arraxis/ode.h"
#include "core/arrays.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

// The order must be that of the OdeOption enumerators, since a position found here is cast to one:
// AbsTol at 1 becomes absolute_tolerance.
constexpr std::string_view ode_option_names[ode_option_count] = {"RelTol", "AbsTol", "Refine", "InitialStep"};

std::optional<OdeOption> ode_option_index(const M<double>& name) {
    char text[64];
    Mstr(name, text, sizeof text);
    for (int k = 0; k < ode_option_count; ++k) {
        // The comparison is exact and takes text up to its first null character.
        if (ode_option_names[k] == text) return static_cast<OdeOption>(k);
    }
    return std::nullopt;
}

struct Setting {
    const M<double>& name;
    const M<double>& value;
};

// Pairs with an unknown name or an empty value are skipped without a report. Of two pairs with the
// same name the later one wins.
M<double> options_from(std::initializer_list<Setting> settings) {
    const M<double> options = zero_array({ode_option_count, 1});
    for (const auto& [name, value] : settings) {
        const std::optional<OdeOption> option = ode_option_index(name);
        if (option && value.size() > 0) options.pr[static_cast<int>(*option)] = first_value(value);
    }
    return options;
}

}  // namespace

std::optional<double> ode_option(const M<double>& options, OdeOption option) {
    const double value = element_at(options, static_cast<int>(option)).real();
    // Zero, a negative number and NaN all fail the comparison and count as unset.
    return value > 0 ? std::optional(value) : std::nullopt;
}

M<double> odeset() { return options_from({}); }

M<double> odeset(const M<double>& name1, const M<double>& value1) { return options_from({{name1, value1}}); }

M<double> odeset(const M<double>& name1, const M<double>& value1, const M<double>& name2, const M<double>& value2) {
    return options_from({{name1, value1}, {name2, value2}});
}

M<double> odeset(const M<double>& name1, const M<double>& value1, const M<double>& name2, const M<double>& value2,
                 const M<double>& name3, const M<double>& value3) {
    return options_from({{name1, value1}, {name2, value2}, {name3, value3}});
}

M<double> odeset(const M<double>& name1, const M<double>& value1, const M<double>& name2, const M<double>& value2,
                 const M<double>& name3, const M<double>& value3, const M<double>& name4, const M<double>& value4) {
    return options_from({{name1, value1}, {name2, value2}, {name3, value3}, {name4, value4}});
}

M<double> odeset(const M<double>& name1, const M<double>& value1, const M<double>& name2, const M<double>& value2,
                 const M<double>& name3, const M<double>& value3, const M<double>& name4, const M<double>& value4,
                 const M<double>& name5, const M<double>& value5) {
    return options_from({{name1, value1}, {name2, value2}, {name3, value3}, {name4, value4}, {name5, value5}});
}

M<double> odeget(const M<double>& options, const M<double>& name) { return odeget(options, name, nop_M); }

M<double> odeget(const M<double>& options, const M<double>& name, const M<double>& fallback) {
    // An empty vector means no options at all, so this must come before the size check, which
    // would refuse it.
    if (options.size() == 0) return fallback;
    if (options.size() != ode_option_count) return fail("odeget: options is not correct size");
    const std::optional<OdeOption> option = ode_option_index(name);
    // An unknown name ends like an unset option, in the fallback.
    const std::optional<double> value = option ? ode_option(options, *option) : std::nullopt;
    return value ? M<double>(*value) : fallback;
}

}  // namespace arraxis
