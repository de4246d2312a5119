/*
 * Gives a body to functions that do no work here: each ignores its arguments and returns the same
 * text value. They all go through one helper, so the answer is worded in one place.
 */
#include "arraxis/unavailable.h"

#include "arraxis/conversions.h"

// The parameter list that all but one of these functions share.
#define IGNORED_INPUTS                                                                                            \
    M<double>, M<double>, M<double>, M<double>, M<double>, M<double>, M<double>, M<double>, M<double>, M<double>, \
        M<double>, M<double>, M<double>, M<double>, M<double>, M<double>, M<double>

inline namespace arraxis {
namespace {

// Returns the message as an ordinary value; it calls neither report nor fail, so a caller sees a
// stub only by looking at the result.
M<double> stub_answer() { return TM("Stub called."); }

}  // namespace

// The macro expands to 17 unnamed parameters taken by value, none of which the body reads.
M<double> assignin(IGNORED_INPUTS) { return stub_answer(); }
M<double> getfield(IGNORED_INPUTS) { return stub_answer(); }
M<double> setfield(IGNORED_INPUTS) { return stub_answer(); }
M<double> find_system(IGNORED_INPUTS) { return stub_answer(); }
M<double> get_param(IGNORED_INPUTS) { return stub_answer(); }
M<double> simset(IGNORED_INPUTS) { return stub_answer(); }
M<double> system_dependent(IGNORED_INPUTS) { return stub_answer(); }
M<double> doc(IGNORED_INPUTS) { return stub_answer(); }
M<double> helpwin(IGNORED_INPUTS) { return stub_answer(); }
M<double> helpfun(IGNORED_INPUTS) { return stub_answer(); }
M<double> hthelp(IGNORED_INPUTS) { return stub_answer(); }
M<double> htpp(IGNORED_INPUTS) { return stub_answer(); }
M<double> loadhtml(IGNORED_INPUTS) { return stub_answer(); }
M<double> web(IGNORED_INPUTS) { return stub_answer(); }
M<double> getline(IGNORED_INPUTS) { return stub_answer(); }
// The overload with outputs after the i_o_t marker. It assigns neither of them, so both keep what
// they held before the call.
M<double> getline(M<double>, M<double>, i_o_t, Mr<double>, Mr<double>) { return stub_answer(); }
M<double> getpts(IGNORED_INPUTS) { return stub_answer(); }
M<double> getrect(IGNORED_INPUTS) { return stub_answer(); }
M<double> light(IGNORED_INPUTS) { return stub_answer(); }
M<double> lightangle(IGNORED_INPUTS) { return stub_answer(); }
M<double> lighting(IGNORED_INPUTS) { return stub_answer(); }
M<double> material(IGNORED_INPUTS) { return stub_answer(); }
M<double> uirestore(IGNORED_INPUTS) { return stub_answer(); }
M<double> uisuspend(IGNORED_INPUTS) { return stub_answer(); }

}  // namespace arraxis
