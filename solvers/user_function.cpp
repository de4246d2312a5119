/*
 * Runs a user's function for the solvers by joining the arguments of a call and the fixed
 * parameters into one list for feval_func. ScalarFunction builds on this to turn a number into a
 * sample, and it keeps its six outputs from one call to the next.
 */
#include "solvers/user_function.h"

#include <algorithm>

#include "arraxis/runtime.h"
#include "core/arrays.h"
#include "core/pool.h"

inline namespace arraxis {

UserFunction::UserFunction(const M<double>& name, const M<M<double>>& parameters)
    : name_(as_full(name)), parameters_(parameters) {}

void UserFunction::call(std::initializer_list<M<double>> arguments, FunctionOutputs& outputs) const {
    const M<M<double>> list = make_array<M<double>>({1, static_cast<int>(arguments.size()) + parameters_.size()});
    // The inner copy returns the place after the last argument, where the parameters begin: one
    // argument and two parameters fill cells 0, then 1 and 2.
    std::ranges::copy(cell_elements(parameters_), std::ranges::copy(arguments, list.pr).out);
    const RefusalsHandedBack program_code;
    feval_func(name_, list, i_o, outputs[0], outputs[1], outputs[2], outputs[3], outputs[4], outputs[5]);
}

M<double> UserFunction::operator()(std::initializer_list<M<double>> arguments) const {
    FunctionOutputs outputs;
    call(arguments, outputs);
    return as_full(outputs[0]);
}

std::optional<ScalarFunction> scalar_function(const M<double>& name, const M<M<double>>& parameters) {
    return unwinding_refusals([&] { return std::optional<ScalarFunction>(std::in_place, name, parameters); });
}

FunctionSample ScalarFunction::sample(double x) {
    function_.call({x}, outputs_);
    return {x, first_value(outputs_[0])};
}

}  // namespace arraxis
