// Numbers as text, and text as numbers.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The elements with that many significant digits (4 unless given), a blank between those of a row.
M<double> num2str(const M<double>& x);
M<double> num2str(M<double> x, const M<double>& precision);

// The elements truncated to whole numbers, a blank between those of a row.
M<double> int2str(M<double> x);

// The number with which the text begins, or the empty value.
M<double> str2num(const M<double>& s);

// A row of digits for each element, in a base from 2 to 36 (16 unless given), at least `width` digits wide.
M<double> dec2base(const M<double>& x);
M<double> dec2base(const M<double>& x, const M<double>& base);
M<double> dec2base(const M<double>& x, const M<double>& base, const M<double>& width);

// dec2base in base 2.
M<double> dec2bin(const M<double>& x);
M<double> dec2bin(const M<double>& x, const M<double>& width);

// dec2base in base 16.
M<double> dec2hex(const M<double>& x);
M<double> dec2hex(const M<double>& x, const M<double>& width);

// The number that each row of digits stands for in the base (16 unless given).
M<double> base2dec(const M<double>& digits);
M<double> base2dec(const M<double>& digits, const M<double>& base);
M<double> base2dec(const M<M<double>>& c, const M<double>& base);

// base2dec in base 2.
M<double> bin2dec(const M<double>& digits);
M<double> bin2dec(const M<M<double>>& c);

// base2dec in base 16.
M<double> hex2dec(const M<double>& digits);
M<double> hex2dec(const M<M<double>>& c);

// The double whose bits each row gives as 16 hexadecimal digits; missing ones at the end are 0.
M<double> hex2num(const M<double>& digits);
M<double> hex2num(const M<M<double>>& c);

// The same elements as character codes.
M<double> setstr(const M<double>& x);
M<double> string(const M<double>& x);

}  // namespace arraxis
#pragma GCC visibility pop
