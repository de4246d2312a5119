// Reading and making property values.
#pragma once

#include <cmath>

namespace vexa {

// The low 8 bits of a character code.
inline char byte_of(double code) { return std::abs(code) < 1e9 ? static_cast<char>(static_cast<int>(code)) : '\0'; }

}  // namespace vexa
