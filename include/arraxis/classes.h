// The classes of values, making cell arrays, and functions that are named by texts.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// A cell matrix of empty elements, m-by-m or m-by-n; m may be a size vector.
M<M<double>> cell(const M<double>& m);
M<M<double>> cell(const M<double>& m, const M<double>& n);
M<M<double>> cells(const M<double>& m);
M<M<double>> cells(M<double> m, M<double> n);

// A cell column of the rows of s, without trailing blanks and codes 0.
M<M<double>> cellstr(const M<double>& s);
M<M<double>> cellstr(const M<M<double>>& c);

// A cell row of the n values that are pointed at.
M<M<double>> cell_from_array(int n, M<double>* values[]);

// Whether the value is a cell array of texts.
int iscellstr(const M<double>& x);
int iscellstr(const M<M<double>>& c);

// Whether the value is of the class "cell", "char", "sparse" or "double"; the last takes in all but cell arrays.
int isa(const M<double>& x);
int isa(const M<double>& x, const M<double>& class_name);
int isa(const M<M<double>>& c, const M<double>& class_name);

// The name of the class: "cell", "char", "sparse" or "double".
M<double> mclass(const M<double>& x);
M<double> mclass(const M<M<double>>& c);

// The texts of a cell array as the rows of a matrix, padded with blanks.
M<double> mchar(const M<M<double>>& c);

// x as a mask, with its values unchanged.
M<double> mlogical(const M<double>& x);

// The text that names a function, passed through unchanged.
M<double> formula(const M<double>& f);
M<double> minline(const M<double>& f);
M<double> minline(const M<double>& f, const M<double>& argument);
M<double> inlinefcn(const M<double>& f);
M<double> inlinefcn(const M<double>& f, const M<double>& argument);
M<double> fcnchk(const M<double>& f, const M<double>& argument);

// The function unchanged, and an empty message.
M<double> fcnchk(const M<double>& f, const M<double>& argument, i_o_t, Mr<double> checked, Mr<double> message);
M<double> prefcnchk(const M<double>& f, const M<double>& a, const M<double>& b, const M<double>& c, i_o_t,
                    Mr<double> checked, Mr<double> message);

}  // namespace arraxis
#pragma GCC visibility pop
