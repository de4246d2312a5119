// Calls from the solvers to a function of the program.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>

#include "arraxis/value.h"

inline namespace arraxis {

using FunctionOutputs = std::array<M<double>, 6>;

// A function's name with the parameters that end each of its argument lists.
class UserFunction {
public:
    UserFunction(const M<double>& name, const M<M<double>>& parameters);

    // Each call has an argument list of its own, so that the function may keep or change it.
    void call(std::initializer_list<M<double>> arguments, FunctionOutputs& outputs) const;

    // The first output in full storage; empty when the function assigns none.
    M<double> operator()(std::initializer_list<M<double>> arguments) const;

private:
    M<double> name_;
    M<M<double>> parameters_;
};

// A point, and the value of a function there.
struct FunctionSample {
    double x;
    double value;
};

// A user's function as one from numbers to numbers. An empty value is reported and ends the process.
class ScalarFunction {
public:
    ScalarFunction(const M<double>& name, const M<M<double>>& parameters) : function_(name, parameters) {}

    FunctionSample sample(double x);

private:
    UserFunction function_;
    FunctionOutputs outputs_;
};

// The function, or nothing once a refused copy of its name has been reported: the solver then returns before it calls
// the function, whose empty value would end the process.
std::optional<ScalarFunction> scalar_function(const M<double>& name, const M<M<double>>& parameters);

}  // namespace arraxis
