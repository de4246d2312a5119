// The named constants, the markers and the variables that translated statements use.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Numbers. i and j are both the imaginary unit.
extern M<double> pi, eps, Inf, NaN, i, j, zero_M, one_M;

// The empty value and the empty cell array; they also stand for omitted arguments.
extern M<double> nop_M;
extern M<M<double>> nop_MM;

// The colon as a subscript: a(c_p, 1).
extern M<double> c_p;

// The row break of a bracket or brace list.
extern M<double> semi;

// The result of a call that has none, or that failed. It is empty, and displays as nothing.
extern M<double> x_M;

// An output that is not wanted.
extern M<double> l_M;

// The name pointers by which issamename() recognises the markers above and their copies.
extern const char *c_pp, *semip, *x_Mp, *l_Mp;

// The clock vector of the last tic().
extern M<double> TICTOC;

// Variables for the translated program, which the library does not read.
extern M<double> ans, page_screen_output, implicit_str_to_num_ok, empty_list_elements_ok;
extern M<M<double>> switchvar;
extern int switchdepth, switchfalse, nargin_set, nargout_set;

// The argument counts of the running function, which the translated program sets.
extern double nargin_val, nargout_val;

}  // namespace arraxis
#pragma GCC visibility pop
