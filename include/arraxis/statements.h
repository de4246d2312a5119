// What the statements of a translated program call: argument counts, loops, assertions.
#pragma once

#include <concepts>
#include <initializer_list>

#include "arraxis/constants.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The numbers of inputs and of outputs of the running function.
double nargin();
double nargout();
M<double> argn(i_o_t, Mr<double> outputs, Mr<double> inputs);

// The message for n inputs where low to high are allowed, or the empty text.
M<double> nargchk(const M<double>& low, const M<double>& high, const M<double>& n);

// The number of passes of a for loop over x: its columns, those of all pages.
int forsize(const M<double>& x);

// Gives the loop variable column k of x, which is made full.
void forelem(M<double>& variable, M<double>& x, int k);

// The elements of c, one for each output; a single element goes to all of them.
M<double> deal(const M<M<double>>& c);
M<double> deal(const M<M<double>>& c, i_o_t, std::initializer_list<Mr<double>> outputs);
template <std::convertible_to<Mr<double>>... More>
M<double> deal(const M<M<double>>& c, i_o_t, Mr<double> first, const More&... more) {
    return deal(c, i_o, {first, more...});
}

// Empties the variables; a single one that holds the name of an extension also releases that.
M<double> clear();
M<double> clear(M<double>& x);
template <std::same_as<M<double>>... More>
M<double> clear(M<double>& x, M<double>& y, More&... more) {
    for (M<double>* variable : {&x, &y, &more...}) *variable = nop_M;
    return x_M;
}

// The empty value.
M<double> all();

// The value of a text that is a number, or the two parts of one, in brackets; else that of the fallback, or x_M.
M<double> eval(const M<double>& text);
M<double> eval(const M<double>& text, const M<double>& fallback);
M<double> eval(const M<double>& text, i_o_t, Mr<double> value, Mr<double> unassigned);

// Raise an error for each property in their names that the value lacks: integer, real, scalar, vector.
M<double> mbint(const M<double>& a);
M<double> mbintreal(const M<double>& a);
M<double> mbintrealscalar(const M<double>& a);
M<double> mbintrealvector(const M<double>& a);
M<double> mbintscalar(const M<double>& a);
M<double> mbintvector(const M<double>& a);
M<double> mbscalar(const M<double>& a);
M<double> mbvector(const M<double>& a);

// Directives and commands that have no effect in a compiled program.
M<double> inbounds();
M<double> ivdep();
M<double> realonly();
M<double> then();
M<double> echo(const M<double>& mode);
M<double> more(const M<double>& mode);

// Does nothing, and assigns no output.
M<double> sim(const M<double>& model, i_o_t, Mr<double> t, Mr<double> x, Mr<double> y);
M<double> sim(const M<double>& model, const M<double>& timespan, const M<double>& options, const M<double>& input,
              i_o_t, Mr<double> t, Mr<double> x, Mr<double> y);

}  // namespace arraxis
#pragma GCC visibility pop
