// The module that holds all use of Arb. Loading Arb takes a third of a program's start-up, so it waits until needed.
#pragma once

#include "solvers/special/bessel_value.h"

inline namespace arraxis {

// Takes a finite order and a finite argument, which is 0 only for an Airy function; false when no precision suffices.
extern "C" [[gnu::visibility("default")]] bool arraxis_arb_bessel(const BesselFunction& function,
                                                                  std::complex<double> z, std::complex<double>& result);

}  // namespace arraxis
