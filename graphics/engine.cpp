#include "graphics/engine.h"

#include <algorithm>
#include <string_view>

#include "arraxis/errors.h"
#include "arraxis/runtime.h"
#include "arraxis/variables.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "platform/display.h"

inline namespace arraxis {
namespace {

// The program goes on after a callback that threw, whatever the flags say about ending the process.
void report_failed_callback() {
    const int exit_bit = qv_default_error_flags & error_exit_bit;
    qv_set_default_error_flags(error_exit_bit, false);
    ive_cleanup();
    qv_set_default_error_flags(error_exit_bit, exit_bit);
}

}  // namespace

void connect_graphics_engine() {
    vexa_init(arraxis_version);
    vexa_set_callback_handler(engine_callback);
    vexa_set_error_handler([](const char* message) { engine_error(message); });
}

bool figures_are_shown() { return vexa_current_figure() > 0 && platform::has_display(); }

void engine_callback(miniM* value) {
    const bool errors_are_fatal = (qv_default_error_flags & (error_exit_bit | error_throw_bit)) == error_exit_bit;
    if (errors_are_fatal) qv_set_default_error_flags(error_throw_bit, true);
    try {
        const M<double> callback = value_of(*value);
        const RefusalsHandedBack program_code;
        if (!failed(callback)) callback_func(callback);
    } catch (...) {
        report_failed_callback();
    }
    if (errors_are_fatal) qv_set_default_error_flags(error_throw_bit, false);
}

// The engine reports a refusal once it has given up the operation and is at rest, so the refusal may unwind the command
// that called it, as one of the library's own would.
int engine_error(const char* message) {
    if (std::string_view(message) == out_of_memory && unwinding_depth > 0) refuse_block();
    return error(message);
}

miniM record_of(const M<double>& value) {
    const M<double> elements = as_full(value);
    miniM record(elements.ndims, elements.dims, elements.isstr());
    std::copy_n(elements.pr, record.size(), record.data);
    return record;
}

M<double> value_of(const miniM& record) {
    return unwinding_refusals([&] {
        M<double> value(0, 0, 0, record.ndims, record.dims);
        std::copy_n(record.data, value.size(), value.pr);
        value.setstr(record.isstr);
        return value;
    });
}

}  // namespace arraxis
