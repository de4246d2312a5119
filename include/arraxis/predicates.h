// Tests on values, for conditions and for the checking of arguments. Each gives 1 or 0.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Whether there is no element.
int isempty(const M<double>& a);
int isempty(const M<M<double>>& c);

// Whether there is exactly one element.
int isscalar(const M<double>& a);
int isscalar(const M<M<double>>& c);
int is_scalar(const M<double>& a);

// Whether at most one size differs from 1.
int isvector(const M<double>& a);
int isvector(const M<M<double>>& c);
int is_vector(const M<double>& a);

// Whether there are as many rows as columns.
int is_square(const M<double>& a);

// Whether all sizes agree.
int is_same_dims(const M<double>& a, const M<double>& b);

// Whether the value is a mask, and whether it is sparse.
int islogical(const M<double>& a);
int issparse(const M<double>& a);

// Whether the value is neither text nor a cell array.
int isnumeric(const M<double>& a);
int isnumeric(const M<M<double>>& c);

// Whether the value is text, or a cell array of texts.
int isstr(const M<double>& a);
int isstr(const M<M<double>>& c);

// Whether the value is a cell array.
int iscell(const M<double>& a);
int iscell(const M<M<double>>& c);

// Whether some imaginary part is not zero, and whether none is; both drop one that is all zero from a itself.
int iscomplex(const M<double>& a);
int isreal(const M<double>& a);

// Always 0.
int iscomplex(const M<M<double>>& c);
int isreal(const M<M<double>>& c);
int isstruct(const M<double>& a);
int isstruct(const M<M<double>>& c);
int is_struct(const M<double>& a);
int isglobal(const M<double>& a);
int isstudent();

// Always 1.
int isieee();

// Whether every element is a real whole number of magnitude below 1e7.
int isint(const M<double>& a);

// The truth of a condition: there are elements, and none is zero or NaN.
int istrue(const M<double>& a);
int istrue(double x);

// Whether a square matrix equals its conjugate transpose.
int ishermitian(const M<double>& a);

// Whether one of n numbers is negative, and whether one of n imaginary parts, if there are any, is not zero.
int isnegative(const double* values, int n);
int iscomplex(const double* imaginary_parts, int n);

// Whether the sizes and the elements agree, with those of every element of `more` too. NaN equals nothing.
int isequal(const M<double>& a, const M<double>& b);
int isequal(const M<double>& a, const M<double>& b, const M<M<double>>& more);

// Whether two cell arrays agree, with `more` too unless that is empty.
int isequal(const M<M<double>>& c1, const M<M<double>>& c2);
int isequal(const M<M<double>>& c1, const M<M<double>>& c2, const M<M<double>>& more);

// Whether some element of c equals b.
int isequal(const M<M<double>>& c, const M<double>& b);

// Raise an error in the name of the function, and give 1, unless the value is a matrix, or a square one.
int error_2d(const M<double>& a, const char* function);
int error_2d(const M<M<double>>& c, const char* function);
int error_square(const M<double>& a, const char* function);

}  // namespace arraxis
#pragma GCC visibility pop
