// Functions that exist only so that programs link. Each does nothing and gives "Stub called.".
#pragma once

#include <concepts>

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Up to 17 arguments, none of which is examined.
#define ARRAXIS_ANY_INPUTS                                                                                          \
    M<double> = {}, M<double> = {}, M<double> = {}, M<double> = {}, M<double> = {}, M<double> = {}, M<double> = {}, \
    M<double> = {}, M<double> = {}, M<double> = {}, M<double> = {}, M<double> = {}, M<double> = {}, M<double> = {}, \
    M<double> = {}, M<double> = {}, M<double> = {}

// Not available: structures, block diagrams and the workspaces of an interpreter.
M<double> assignin(ARRAXIS_ANY_INPUTS);
M<double> getfield(ARRAXIS_ANY_INPUTS);
M<double> setfield(ARRAXIS_ANY_INPUTS);
M<double> find_system(ARRAXIS_ANY_INPUTS);
M<double> get_param(ARRAXIS_ANY_INPUTS);
M<double> simset(ARRAXIS_ANY_INPUTS);
M<double> system_dependent(ARRAXIS_ANY_INPUTS);

// Not available: help pages and the browser.
M<double> doc(ARRAXIS_ANY_INPUTS);
M<double> helpwin(ARRAXIS_ANY_INPUTS);
M<double> helpfun(ARRAXIS_ANY_INPUTS);
M<double> hthelp(ARRAXIS_ANY_INPUTS);
M<double> htpp(ARRAXIS_ANY_INPUTS);
M<double> loadhtml(ARRAXIS_ANY_INPUTS);
M<double> web(ARRAXIS_ANY_INPUTS);

// Not available: selections with the mouse. The outputs are left as they are.
M<double> getline(ARRAXIS_ANY_INPUTS);
M<double> getline(M<double>, M<double>, i_o_t, Mr<double>, Mr<double>);
// As above, for whole numbers; so getline(0, 0, 0) is not POSIX's call on null pointers.
template <std::integral A, std::integral B, std::integral C>
M<double> getline(A a, B b, C c) {
    return getline(M<double>(a), M<double>(b), M<double>(c));
}
M<double> getpts(ARRAXIS_ANY_INPUTS);
M<double> getrect(ARRAXIS_ANY_INPUTS);

// Not available: lighting.
M<double> light(ARRAXIS_ANY_INPUTS);
M<double> lightangle(ARRAXIS_ANY_INPUTS);
M<double> lighting(ARRAXIS_ANY_INPUTS);
M<double> material(ARRAXIS_ANY_INPUTS);

// Not available: suspending the callbacks of a figure.
M<double> uirestore(ARRAXIS_ANY_INPUTS);
M<double> uisuspend(ARRAXIS_ANY_INPUTS);

#undef ARRAXIS_ANY_INPUTS

}  // namespace arraxis
#pragma GCC visibility pop
