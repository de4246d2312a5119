/*
 * Splits an argument list at its first text and reads what follows as name/value pairs. The
 * lookups and set_pairs() all go through trailing_pairs(), so they agree on which item starts the
 * first pair.
 */
#include "graphics/arguments.h"

#include "arraxis/handles.h"
#include "core/arrays.h"
#include "core/text.h"

inline namespace arraxis {

int count_data_args(Arguments args) {
    return static_cast<int>(std::ranges::find_if(args, &M<double>::isstr) - args.begin());
}

std::vector<PropertyPair> pairs_of(Arguments args) {
    std::vector<PropertyPair> pairs;
    // The pairs refer to the items and copy nothing, so they last only as long as the cell behind
    // args.
    for (; args.size() >= 2; args = args.subspan(2)) pairs.push_back({args[0], args[1]});
    return pairs;
}

std::vector<PropertyPair> trailing_pairs(Arguments args) {
    return pairs_of(args.empty() || args[0].isstr() ? args : args.subspan(1));
}

std::optional<M<double>> property_value(std::string_view name, Arguments args) {
    for (const PropertyPair& pair : trailing_pairs(args)) {
        if (is_keyword(pair.name, name)) return pair.value;
    }
    return std::nullopt;
}

std::optional<M<double>> given_value(std::string_view name, Arguments args) {
    const auto value = property_value(name, args);
    return value && is_keyword(*value, "empty") ? std::nullopt : value;
}

M<double> set_pairs(const M<double>& handles, Arguments args) {
    for (const auto& [name, value] : trailing_pairs(args)) set(handles, name, value);
    return handles;
}

bool is_keyword(const M<double>& x, std::string_view keyword) {
    // The size equals the number of columns only for a single row, so a text of several rows
    // matches no keyword.
    return x.isstr() && x.size() == x.cols() && str_icmp(text_of(x), keyword) == 0;
}

double first_element(const M<double>& x) { return x.size() > 0 ? first_value(x) : x.r(1); }

}  // namespace arraxis
