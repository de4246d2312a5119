// The report of a crash.

#include "platform/crash.h"

#include <cstdio>
#include <exception>

#include "core/report.h"
#include "core/runtime/hooks.h"

inline namespace arraxis {
namespace {

constexpr platform::Fault uncaught_exception{0xE0000000, "Unknown exception code"};

std::terminate_handler earlier_terminate_handler;

// The heap may be what is broken, so this takes nothing from it.
void report_crash(platform::Fault fault) {
    char crash_buffer[error_buffer_size];
    std::snprintf(crash_buffer, sizeof crash_buffer, "Exception code: %08X %s\n\n", fault.code, fault.name);
    error_call_stack(crash_buffer);
    std::printf("\n%s\n\n%s", "Application crash!", crash_buffer);
    std::fflush(stdout);
}

// Rethrowing is how the type of a stored exception is found; a null pointer falls through to
// false.
bool is_thrown_error(std::exception_ptr exception) {
    try {
        if (exception) std::rethrow_exception(exception);
    } catch (char* text) {
        // Compares addresses, not text: l_2414 throws error_buffer itself, so another char* with
        // equal text does not match.
        return text == error_buffer;
    } catch (...) {
    }
    return false;
}

void crash_filter() {
    if (is_thrown_error(std::current_exception())) {
        error_lasterr();
        // Reached when error_lasterr returns, which it does if error_exit_bit is off.
        exit_after_error();
    }
    report_crash(uncaught_exception);
    earlier_terminate_handler();
}

}  // namespace

void install_crash_filter() {
    // Static, so that it outlives this call, as the handler set next does.
    static const platform::FaultStack fault_stack;
    platform::set_fault_handler(report_crash);
    // Kept because crash_filter passes control on to it after its report.
    earlier_terminate_handler = std::set_terminate(crash_filter);
}

}  // namespace arraxis
