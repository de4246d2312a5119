// Errors and warnings, their hooks, and the stack of call sites that reports show.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// What the default hooks do.
enum : int {
    error_print_bit = 1,   // print the report
    error_box_bit = 2,     // show it in a message box
    error_exit_bit = 4,    // end the process with status 1 after an error
    error_debug_bit = 8,   // register named variables in variables_scope
    error_throw_bit = 16,  // throw an error's text as a char* in place of reporting it
};

// The bits in force: at first print, box and exit.
extern int qv_default_error_flags;

// Sets or clears the bits of the mask.
void qv_set_default_error_flags(int mask, int on);

// Makes the default hook show the next error in a box and end the process.
void qv_set_fatal_error();

// The call sites, which the translated program keeps: entry 1 is the outermost, entry `depth` the innermost.
class qv_error_stack_t {
public:
    void reset() { depth = 0; }

    const char* file[257] = {};
    int line[257] = {};
    int depth = 0;
    int* line_ptr = line;
};
extern qv_error_stack_t qv_error_stack;

// Raises an error with a message, or with a printf format and its texts. Returns 0 if the error hook returns.
int error(const char* message);
int error(const char* format, const char* a);
int error(const char* format, const char* a, const char* b);
int error(const char* format, const char* a, const char* b, const char* c);
int error(const char* format, const char* a, const char* b, const char* c, const char* d);
int error(const char* format, const char* a, const char* b, const char* c, const char* d, const char* e);

// Raises an error with the first 254 characters of the text, unless it is empty.
M<double> error(M<double> message);

// Issues a warning with a message, or with a printf format and its texts; without arguments it does nothing.
int warning();
int warning(const char* message);
int warning(const char* format, const char* a);
int warning(const char* format, const char* a, const char* b);

// Issues a warning with the first 254 characters of the text; "on" and "off" are accepted and have no effect.
M<double> warning(M<double> message);

// Hands a note to the debug hook.
int debug(const char* message);
int debug(int n);

// The text of the last error or warning that has not been reported; reading it clears it.
M<double> lasterr();

// Reports the pending message, or "Aborted!", as the flags say.
void error_lasterr();

// Appends the lines of the call sites to a text, which may grow to 2047 characters.
void error_call_stack(char* text);

// Replace the hooks; null restores the default.
void qv_set_error_handler(void (*hook)(const char*));
void qv_set_warning_handler(void (*hook)(const char*));
void qv_set_debug_handler(void (*hook)(const char*));

// The default error, warning and debug hooks.
void l_2414(const char* message);
void l_2407(const char* message);
void l_2408(const char* message);

// Raises the error that the function does not accept n inputs.
M<double> l_2405(const char* function, int n);

// Raises an error unless a call has 1 to maxout outputs and 1 to maxin inputs.
void validate_narg(const char* function, int nout, int nin, int maxout, int maxin);

// The file and the line of the innermost call site.
M<double> mfilename();
M<double> mfileline();

}  // namespace arraxis
#pragma GCC visibility pop
