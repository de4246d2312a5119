// The three forms of a linear system, and the conversions between them. Each gives nothing after an error.
#pragma once

#include <optional>

#include "arraxis/value.h"

inline namespace arraxis {

struct StateSpace {
    M<double> a, b, c, d;
};

struct TransferFunction {
    M<double> num, den;
};

struct ZerosPolesGains {
    M<double> z, p, k;
};

// The full x(:, which), or x_M when that has been reported as out of range.
M<double> selected_columns(const M<double>& x, const M<double>& which);

// The system from its input iu alone, in full storage, with zeros for an empty d.
std::optional<StateSpace> single_input(StateSpace system, const M<double>& iu);

// The system must come from single_input().
std::optional<TransferFunction> transfer_function_of(const StateSpace& system);

// Zeroes the leading coefficients of num that transfer_function_of(system) left as mere rounding errors.
void clear_residue(M<double>& num, const StateSpace& system);

std::optional<TransferFunction> transfer_function_of(const ZerosPolesGains& system);
std::optional<StateSpace> state_space_of(TransferFunction system);
std::optional<ZerosPolesGains> zeros_poles_gains_of(TransferFunction system);

}  // namespace arraxis
