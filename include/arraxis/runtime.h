// Start-up, shut-down, threads, and the calls from the library back into the program.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The version of this header, which a program passes to initM.
inline constexpr int arraxis_version = 4010;

// The first call of a program: checks the version and empties qv_error_stack.
void initM(int version = arraxis_version);

// The last call of a program: waits until the user has closed every figure.
void exitM();

// Call exitM() and end the process with status 0.
[[noreturn]] M<double> exit();
[[noreturn]] M<double> quit();

// The program's dispatcher, through which the solvers call its functions by name.
extern M<double> (*feval_func)(M<double> name, M<M<double>> arguments, i_o_t, Mr<double>, Mr<double>, Mr<double>,
                               Mr<double>, Mr<double>, Mr<double>);

// The program's dispatcher for the callbacks of graphics objects.
extern M<double> (*callback_func)(M<double> value);

// Runs the function on a new thread and discards its result. An error that it throws is shown as the flags say, and
// ends the thread.
void par_run(M<double> (*function)());

// Waits for every thread that par_run started.
void par_sync();

// Switches the library's locks on or off, for a program that starts threads itself; returns the process id.
int qv_set_MT(int on);

}  // namespace arraxis
#pragma GCC visibility pop
