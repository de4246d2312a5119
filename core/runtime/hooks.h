// The state behind errors and the console, which the files of the run-time share.
#pragma once

#include <cstddef>

inline namespace arraxis {

// The last error or warning, until it is reported. Longer texts are cut.
inline constexpr std::size_t error_buffer_size = 2048;
extern char error_buffer[error_buffer_size];

extern void (*error_handler)(const char*);

// Makes a fault, or an exception that nothing catches, give a report.
void install_crash_filter();

// Whether a thread of par_run is still running.
bool has_worker_threads();

}  // namespace arraxis
