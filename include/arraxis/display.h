// Printing values.
#pragma once

#include <concepts>

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Prints the contents.
M<double> disp(const M<double>& x);
M<double> disp(const M<M<double>>& c);
M<double> puts(const M<double>& x);

// Prints the name, a summary and the contents; nothing for x_M.
M<double> disp_all(M<double> x);
M<double> disp_all(M<M<double>> c);

// Prints the name and a summary on one line.
void whos_line(const M<double>& x);
void whos_line(const M<M<double>>& c);

// Prints each element under its subscripts.
M<double> celldisp(const M<M<double>>& c);

// Prints the internal fields.
M<double> dump(const M<double>& x);

// Selects 12 significant digits for "long" and 4 for any other mode, or none.
M<double> format();
M<double> format(M<double> mode);
M<double> format(M<double> mode, M<double> ignored);

// Prints "Usage: " and the text.
M<double> usage(const M<double>& text);

// Prints a smile.
M<double> smiley();

// As above, for a whole number; so puts(0) is not the C library's call on a null text.
template <std::integral X>
M<double> puts(X x) {
    return puts(M<double>(x));
}

}  // namespace arraxis
#pragma GCC visibility pop
