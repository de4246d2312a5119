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

// As std::exit, but destroys no static value while a thread of par_run may still use it.
[[noreturn]] void end_process(int status);

}  // namespace arraxis
