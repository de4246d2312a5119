// What properties read as until they are set.
#pragma once

#include "vexa/model/object.h"

namespace vexa {

// Empty for a name without a default.
const Value& default_value(Kind kind, std::string_view name);

}  // namespace vexa
