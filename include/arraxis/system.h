// The clock and the command processor.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The local time as [year month day hour minute seconds].
M<double> clockM();
M<double> mclock();

// The seconds from the clock vector t0 to t1.
M<double> etime(const M<double>& t1, const M<double>& t0);

// Start the stopwatch, and read its seconds.
M<double> tic();
M<double> toc();

// Always 0.
M<double> isunix();

// Run the commands, which ";" or line ends separate, whatever their exit codes; -1 when there is no command processor.
int l_944(const char* commands);
int l_26(const char* commands);

}  // namespace arraxis
#pragma GCC visibility pop
