// Reading the argument lists of the graphics commands: data first, then name/value pairs. Positions count from 0.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "arraxis/value.h"

inline namespace arraxis {

// A view of some items of a cell, which must outlive it.
using Arguments = std::span<const M<double>>;

// The items of a cell from a position on; none when it has fewer.
inline Arguments arguments_of(const M<M<double>>& args, int start = 0) {
    return Arguments(args.pr, args.length()).subspan(std::min(start, args.length()));
}

// The number of items before the first text.
int count_data_args(Arguments args);

// The items from the first text on.
inline Arguments after_data(Arguments args) { return args.subspan(count_data_args(args)); }

struct PropertyPair {
    const M<double>& name;
    const M<double>& value;
};

// The items two by two, without a last one that has no partner.
std::vector<PropertyPair> pairs_of(Arguments args);

// As pairs_of, but a first item that is no text is passed over.
std::vector<PropertyPair> trailing_pairs(Arguments args);

// The value of the first trailing pair with this name, in any case.
std::optional<M<double>> property_value(std::string_view name, Arguments args);

// As property_value, but the text "empty" stands for none.
std::optional<M<double>> given_value(std::string_view name, Arguments args);

// Sets the trailing pairs on every handle, in order, and hands the handles on.
M<double> set_pairs(const M<double>& handles, Arguments args);

// Whether the value is this text, in any case.
bool is_keyword(const M<double>& x, std::string_view keyword);

// The real part of x(1), whatever the storage. An empty value ends the process with the message of that subscript.
double first_element(const M<double>& x);

}  // namespace arraxis
