// Bit operations on each element, for whole numbers from 0 to 2^53 - 1. The lowest bit is bit 1.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The bitwise and, or and exclusive or.
M<double> mbitand(const M<double>& a, const M<double>& b);
M<double> mbitor(const M<double>& a, const M<double>& b);
M<double> bitxor(const M<double>& a, const M<double>& b);

// a with its n lowest bits inverted.
M<double> bitcmp(const M<double>& a, const M<double>& n);

// Bit n of a.
M<double> bitget(const M<double>& a, const M<double>& n);

// a with bit n set; with v, cleared instead where v is zero.
M<double> bitset(const M<double>& a, const M<double>& n);
M<double> bitset(const M<double>& a, const M<double>& n, const M<double>& v);

// a with bit n cleared.
M<double> bitreset(const M<double>& a, const M<double>& n);

// a shifted n bits to the left, or to the right for a negative n.
M<double> bitshift(const M<double>& a, const M<double>& n);

}  // namespace arraxis
#pragma GCC visibility pop
