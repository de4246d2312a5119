// Arrays as sets of elements or, given a by_rows argument of any value, of rows. Positions are last occurrences.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Whether each member of a occurs in s.
M<double> ismember(M<double> a, M<double> s);
M<double> ismember(M<double> a, M<double> s, M<double> by_rows);

// The distinct members in order; b is a(i), and a is b(j).
M<double> unique(M<double> a);
M<double> unique(M<double> a, i_o_t, Mr<double> b, Mr<double> i);
M<double> unique(M<double> a, i_o_t, Mr<double> b, Mr<double> i, Mr<double> j);
M<double> unique(M<double> a, M<double> by_rows);
M<double> unique(M<double> a, M<double> by_rows, i_o_t, Mr<double> b, Mr<double> i);
M<double> unique(M<double> a, M<double> by_rows, i_o_t, Mr<double> b, Mr<double> i, Mr<double> j);

// The members of both a and b; c is a(ia) and b(ib).
M<double> intersect(M<double> a, M<double> b);
M<double> intersect(M<double> a, M<double> b, i_o_t, Mr<double> c, Mr<double> ia, Mr<double> ib);
M<double> intersect(M<double> a, M<double> b, M<double> by_rows);
M<double> intersect(M<double> a, M<double> b, M<double> by_rows, i_o_t, Mr<double> c, Mr<double> ia, Mr<double> ib);

// The members of a that are not in b; c is a(ia).
M<double> setdiff(M<double> a, M<double> b);
M<double> setdiff(M<double> a, M<double> b, i_o_t, Mr<double> c, Mr<double> ia);
M<double> setdiff(M<double> a, M<double> b, M<double> by_rows);
M<double> setdiff(M<double> a, M<double> b, M<double> by_rows, i_o_t, Mr<double> c, Mr<double> ia);

// The members of just one of a and b: a(ia) and b(ib). Rows of a come before rows of b.
M<double> setxor(M<double> a, M<double> b);
M<double> setxor(M<double> a, M<double> b, i_o_t, Mr<double> c, Mr<double> ia, Mr<double> ib);
M<double> setxor(M<double> a, M<double> b, M<double> by_rows);
M<double> setxor(M<double> a, M<double> b, M<double> by_rows, i_o_t, Mr<double> c, Mr<double> ia, Mr<double> ib);

// The members of a or b: a(ia) and b(ib). A member of both counts as b's.
M<double> munion(M<double> a, M<double> b);
M<double> munion(M<double> a, M<double> b, i_o_t, Mr<double> c, Mr<double> ia, Mr<double> ib);
M<double> munion(M<double> a, M<double> b, M<double> by_rows);
M<double> munion(M<double> a, M<double> b, M<double> by_rows, i_o_t, Mr<double> c, Mr<double> ia, Mr<double> ib);

}  // namespace arraxis
#pragma GCC visibility pop
