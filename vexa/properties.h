// Setting and reading properties, with the checks, side effects and commands that some of them stand for.
#pragma once

#include "vexa/model/object.h"

namespace vexa {

// Fails, changing nothing, for a value that the property cannot use.
void set_property(Object& object, std::string_view name, Value value);
Value get_property(const Object& object, std::string_view name);

// Gives an object its points: rows, or for a surface a grid of its "Size". z may be empty.
void set_points(Object& object, std::vector<double> x, std::vector<double> y, std::vector<double> z);

}  // namespace vexa
