// Conversions between values, plain texts and numbers, and between full and sparse storage.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The character row of a text.
M<double> TM(const char* text);

// Writes character codes as a terminated text into a buffer of the given size; warns when it has to cut them.
void Mstr(const double* codes, int n, char* buffer, int size);
void Mstr(const M<double>& text, char* buffer, int size);

// The number in a real, full, numeric 1-by-1 value; anything else is an error.
inline double scalar(double x) { return x; }
double scalar(const M<double>& a);
double scalar(const M<M<double>>& c);

// The variable behind a slot, which is made, empty and for good, when the slot is null.
M<double>& void_to_M(const char* name, void** slot);
M<M<double>>& void_to_MM(const char* name, void** slot);

// x with only its non-zero elements stored, and with all of them stored.
M<double> sparse(M<double> x);
M<double> full(M<double> x);

// Makes the other operand sparse when one of them is.
void match_sparse(M<double>& a, M<double>& b);
inline void match_sparse(M<M<double>>&, M<M<double>>&) {}

}  // namespace arraxis
#pragma GCC visibility pop
