/*
 * Carries errors, warnings and debug messages from the code that raises them to replaceable
 * handlers. The error overloads format their arguments and end in the one that stores the text in
 * error_buffer and calls error_handler. The default handler either throws that buffer or calls
 * error_lasterr, which adds the call stack, prints, shows a box, and exits or clears the buffer,
 * as the bits of qv_default_error_flags say. Warnings pass through the same buffer, so a later
 * message replaces an earlier one.
 */
#include "arraxis/errors.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "arraxis/console.h"
#include "arraxis/conversions.h"
#include "core/arrays.h"
#include "core/report.h"
#include "core/runtime/hooks.h"
#include "core/text.h"
#include "platform/display.h"
#include "vexa/vexa.h"

inline namespace arraxis {
namespace {

constexpr int longest_message = 254;  // of those given as values

void (*warning_handler)(const char*) = l_2407;
void (*debug_handler)(const char*) = l_2408;

bool flag_is_set(int bit) { return qv_default_error_flags & bit; }

// The text may lie in the buffer itself.
void store_message(std::string_view text) {
    // One byte is left for the terminator: a text of 3000 characters keeps its first 2047.
    const std::size_t length = std::min(text.size(), error_buffer_size - 1);
    std::memmove(error_buffer, text.data(), length);
    error_buffer[length] = '\0';
}

// Breaks lines at the first blank from column 64 on.
void fold_lines(char* text) {
    for (int column = 1; *text; ++text, ++column) {
        if (*text == ' ' && column >= 64) *text = '\n';
        // The loop's increment then makes the next character column 1. A line without a blank from
        // column 64 on stays as long as it is.
        if (*text == '\n') column = 0;
    }
}

// Without a display the text goes to standard error, unless it has just been printed.
void show_box(const char* text, const char* title, const char* icon) {
    if (!flag_is_set(error_box_bit)) return;
    // Flushed first so that output already printed appears before the box or the standard error
    // text.
    std::fflush(stdout);
    if (platform::has_display()) {
        vexa_message_box(text, title, icon);
    } else if (!flag_is_set(error_print_bit)) {
        std::fprintf(stderr, "%s: %s\n", title, text);
    }
}

// Keeps the depth within the arrays of the stack however deep the calls go. Entries are used from
// 1, so 0 means that there is no caller to name.
int call_depth() { return std::clamp<int>(qv_error_stack.depth, 0, std::size(qv_error_stack.line) - 1); }

}  // namespace

char error_buffer[error_buffer_size];
void (*error_handler)(const char*) = l_2414;
int qv_default_error_flags = error_print_bit | error_box_bit | error_exit_bit;
constinit qv_error_stack_t qv_error_stack;

void qv_set_default_error_flags(int mask, int on) {
    // The mask may hold several bits; those outside it keep their state.
    qv_default_error_flags = on ? qv_default_error_flags | mask : qv_default_error_flags & ~mask;
}

void qv_set_fatal_error() {
    qv_set_default_error_flags(error_box_bit | error_exit_bit, 1);
    // With printing off, show_box still writes to standard error where there is no display, so the
    // message is not lost.
    qv_set_default_error_flags(error_print_bit | error_throw_bit, 0);
}

// A null hook restores the default handler, so the pointer can be called without a test.
void qv_set_error_handler(void (*hook)(const char*)) { error_handler = hook ? hook : l_2414; }
void qv_set_warning_handler(void (*hook)(const char*)) { warning_handler = hook ? hook : l_2407; }
void qv_set_debug_handler(void (*hook)(const char*)) { debug_handler = hook ? hook : l_2408; }

// The handler gets the stored copy, cut to the buffer's size. If it returns, the result is 0,
// which callers such as d1mach pass on as their own value.
int error(const char* message) {
    store_message(message ? message : "");
    error_handler(error_buffer);
    return 0;
}

// The shorter forms pad with empty strings up to the five-argument form, which does the
// formatting.
int error(const char* format, const char* a) { return error(format, a, "", "", "", ""); }
int error(const char* format, const char* a, const char* b) { return error(format, a, b, "", "", ""); }
int error(const char* format, const char* a, const char* b, const char* c) { return error(format, a, b, c, "", ""); }

int error(const char* format, const char* a, const char* b, const char* c, const char* d) {
    return error(format, a, b, c, d, "");
}

int error(const char* format, const char* a, const char* b, const char* c, const char* d, const char* e) {
    // The formatted string lasts only for this call. That is enough, as error copies it into the
    // static buffer before any handler can throw.
    return error(formatted(format, a, b, c, d, e).c_str());
}

M<double> error(M<double> message) {
    // An empty message raises nothing.
    if (message.size() > 0) error(text_of(message, longest_message).c_str());
    return x_M;
}

int warning() { return 0; }

int warning(const char* message) {
    store_message(message ? message : "");
    warning_handler(error_buffer);
    return 0;
}

int warning(const char* format, const char* a) { return warning(format, a, ""); }
int warning(const char* format, const char* a, const char* b) { return warning(formatted(format, a, b).c_str()); }

M<double> warning(M<double> message) {
    const std::string text = text_of(message, longest_message);
    // The words "on" and "off" are taken as settings and produce no warning.
    if (text != "on" && text != "off") warning(text.c_str());
    return x_M;
}

int debug(const char* message) {
    // Unlike errors and warnings, this does not touch error_buffer, so the last error text
    // survives it.
    debug_handler(message);
    return 0;
}

int debug(int n) { return debug(std::to_string(n).c_str()); }

// Takes no memory from the heap, which may have none left when the error is "Out of memory!".
void l_2414(const char*) {
    // A separate array, since snprintf must not read and write the same buffer. It has room for a
    // full message with the prefix; store_message then cuts the result to fit.
    char text[error_buffer_size + sizeof "Error: \n\n"];
    std::snprintf(text, sizeof text, "Error: %s\n\n", error_buffer);
    store_message(text);
    // Thrown before error_lasterr has added the call stack. If nothing catches it, crash_filter
    // recognises the pointer and finishes the report.
    if (flag_is_set(error_throw_bit)) throw error_buffer;
    error_lasterr();
}

void l_2407(const char* message) {
    if (flag_is_set(error_print_bit)) qv_printf("Warning: %s\n", message);
    show_box(message, "Arraxis Warning", "warn");
}

void l_2408(const char* message) { std::printf("DEBUG:%s\n", message); }

// Appends one line for each caller, innermost first. The text must lie in an array of
// error_buffer_size bytes, as the remaining room is worked out from that constant.
void error_call_stack(char* text) {
    for (int k = call_depth(); k >= 1; --k) {
        const std::size_t used = std::min(std::strlen(text), error_buffer_size);
        // The room shrinks as lines are added; in a full buffer only the terminator fits, so
        // further callers are dropped without an overrun.
        std::snprintf(text + used, error_buffer_size - used, "called from %s line %d\n",
                      name_or_unknown(qv_error_stack.file[k]), qv_error_stack.line[k]);
    }
}

void error_lasterr() {
    if (!*error_buffer) store_message("Aborted!\n");
    // The stack is added before folding so that its lines are folded too, and both come before the
    // text is printed or shown.
    error_call_stack(error_buffer);
    fold_lines(error_buffer);
    if (flag_is_set(error_print_bit)) qv_print(error_buffer);
    show_box(error_buffer, "Arraxis", "error");
    // Comes after the output, because it does not return. Without the bit the buffer is cleared
    // and the program goes on.
    if (flag_is_set(error_exit_bit)) exit_after_error();
    *error_buffer = '\0';
}

M<double> lasterr() {
    // The value is made before the buffer is cleared, so a second call in a row gives empty text.
    M<double> text = text_value(error_buffer);
    *error_buffer = '\0';
    return text;
}

void exit_after_error() { end_process(1); }

void fatal_error(const char* message) { report_and_exit(message); }

std::string operand_name(const M<double>& x) {
    if (x.name) return x.name;
    // A single element shows truncated and saturated, so an unnamed 2.7 appears as "=2".
    return x.size() == 1 ? formatted("=%d", trunc_int_sat(first_value(x))) : "(temporary)";
}

M<double> l_2405(const char* function, int n) {
    return fail("%s does not accept %s input%s", function, n, n == 1 ? "" : "s");
}

// Reports only the first limit broken, outputs before inputs. With maxima of 2 outputs and 3
// inputs, a call with 1 output and 4 inputs gives "Too many inputs". If the hook returns, so does
// this, and the caller carries on.
void validate_narg(const char* function, int nout, int nin, int maxout, int maxin) {
    if (nout < 1) return report("Too few outputs for %s", function);
    if (nout > maxout) return report("Too many outputs for %s", function);
    if (nin < 1) return report("Too few inputs for %s", function);
    if (nin > maxin) return report("Too many inputs for %s", function);
}

// Names the innermost entry of the call stack, or "unknown" when it is empty; mfileline gives 0
// then.
M<double> mfilename() { return TM(call_depth() > 0 ? qv_error_stack.file[call_depth()] : "unknown"); }
M<double> mfileline() { return call_depth() > 0 ? qv_error_stack.line[call_depth()] : 0.0; }

}  // namespace arraxis
