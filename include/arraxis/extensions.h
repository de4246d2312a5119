// Calling extensions, which are written against mex.h.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Calls the extension of the function, the shared library NAME_talvor.dll. plhs must have 64 entries; the first nlhs
// receive arrays that the caller must delete.
void call_mex(const char* name, double nlhs, M<double>** plhs, double nrhs, M<double>** prhs);

// Releases the extension that call_mex has loaded for the function.
void clear_mex(const char* name);

}  // namespace arraxis
#pragma GCC visibility pop
