// Comparing, searching, trimming and joining texts.
#pragma once

#include <concepts>

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The mask of the letters A to Z in either case, in lower case and in upper case.
M<double> isletter(const M<double>& x);
M<double> islower(const M<double>& x);
M<double> isupper(const M<double>& x);

// The mask of the codes 9 to 13 and 32.
M<double> isspace(const M<double>& x);

// The text, or each text, in lower case.
M<double> lower(const M<double>& s);
M<M<double>> lower(const M<M<double>>& c);

// The text, or each text, in upper case.
M<double> upper(const M<double>& s);
M<M<double>> upper(const M<M<double>>& c);

// Whether two texts have the same sizes and characters; for cell arrays, element by element.
M<double> strcmp(const M<double>& a, const M<double>& b);
M<double> strcmp(const M<M<double>>& a, const M<M<double>>& b);

// As strcmp, without regard to case.
M<double> strcmpi(const M<double>& a, const M<double>& b);
M<double> strcmpi(const M<M<double>>& a, const M<M<double>>& b);

// As strcmp, on at most the first n columns.
M<double> strncmp(const M<double>& a, const M<double>& b);
M<double> strncmp(const M<double>& a, const M<double>& b, const M<double>& n);
M<double> strncmp(const M<M<double>>& a, const M<M<double>>& b, const M<double>& n);

// As strncmp, without regard to case.
M<double> strncmpi(const M<double>& a, const M<double>& b);
M<double> strncmpi(const M<double>& a, const M<double>& b, const M<double>& n);
M<double> strncmpi(const M<M<double>>& a, const M<M<double>>& b, const M<double>& n);

// The numbers of the rows that begin with str or, unless exact is 0, equal it; trailing blanks do not count.
M<double> strmatch(const M<double>& str, const M<double>& strs);
M<double> strmatch(const M<double>& str, const M<double>& strs, const M<double>& exact);
M<double> strmatch(const M<double>& str, const M<M<double>>& c);
M<double> strmatch(const M<double>& str, const M<M<double>>& c, const M<double>& exact);

// The positions at which the shorter text occurs in the longer, overlapping ones included.
M<double> findstr(const M<double>& a, const M<double>& b);

// The text, or each text, with the occurrences of `from` replaced from left to right.
M<double> strrep(const M<double>& s, const M<double>& from, const M<double>& to);
M<M<double>> strrep(const M<M<double>>& c, const M<double>& from, const M<double>& to);

// The first run of characters that are not delimiters (white space unless given), and all that follows it.
M<double> strtok(const M<double>& s);
M<double> strtok(const M<double>& s, const M<double>& delimiters);
M<double> strtok(const M<double>& s, i_o_t, Mr<double> token, Mr<double> rest);
M<double> strtok(const M<double>& s, const M<double>& delimiters, i_o_t, Mr<double> token, Mr<double> rest);

// Raise the error that there are too few inputs.
M<double> strcmp(const M<double>& a);
M<double> strcmpi(const M<double>& a);
M<double> strncmp(const M<double>& a);
M<double> strncmpi(const M<double>& a);
M<double> strmatch(const M<double>& a);
M<double> findstr(const M<double>& a);
M<double> strrep(const M<double>& a);
M<double> strrep(const M<double>& a, const M<double>& b);

// A row of n blanks, or a matrix of them for two sizes.
M<double> blanks(const M<double>& n);
M<double> blanks(const M<double>& m, const M<double>& n);

// A text without its trailing blanks and without any code 0; a matrix without its blank trailing columns.
M<double> deblank(const M<double>& s);
M<M<double>> deblank(const M<M<double>>& c);

// As deblank, at the other end.
M<double> deblank_leading(const M<double>& s);

// The rows justified to the "right" (the default), the "left" or the "center".
M<double> strjust(const M<double>& s);
M<double> strjust(const M<double>& s, const M<double>& how);

// Texts side by side, trailing blanks included; a single row is repeated to match several.
M<double> strcat(const M<double>& a, const M<double>& b);
M<double> strcat(const M<M<double>>& c);

// Texts one below the other, padded with blanks; empty ones are left out.
M<double> strvcat(const M<double>& a, const M<double>& b);
M<double> strvcat(const M<M<double>>& c);

// As strvcat, but an empty text gives a blank row.
M<double> str2mat(const M<double>& a, const M<double>& b);
M<double> str2mat(const M<M<double>>& c);

// As above, for whole numbers; so strcmp(0, 0) and the like are not the C library's calls on null texts.
template <std::integral A, std::integral B>
M<double> strcmp(A a, B b) {
    return strcmp(M<double>(a), M<double>(b));
}
template <std::integral A, std::integral B, std::convertible_to<M<double>> N>
M<double> strncmp(A a, B b, const N& n) {
    return strncmp(M<double>(a), M<double>(b), M<double>(n));
}
template <std::integral A, std::integral B>
M<double> strcat(A a, B b) {
    return strcat(M<double>(a), M<double>(b));
}
template <std::integral S, std::integral Delimiters>
M<double> strtok(S s, Delimiters delimiters) {
    return strtok(M<double>(s), M<double>(delimiters));
}

}  // namespace arraxis
#pragma GCC visibility pop
