// The named constants, and the beginning and the end of a program.

#include <cfenv>
#include <cstdio>
#include <numbers>

#include "arraxis/console.h"
#include "arraxis/figures.h"
#include "arraxis/runtime.h"
#include "core/arrays.h"
#include "core/machine.h"
#include "core/report.h"
#include "core/runtime/hooks.h"
#include "core/text.h"
#include "graphics/engine.h"
#include "vexa/vexa.h"

inline namespace arraxis {

i_o_t i_o;
global_M_t global_M;

// These, and the start-up object that gives them their values, come before any static value of the program.
[[gnu::init_priority(102)]] M<double> TICTOC(global_M), ans(global_M), i(global_M), j(global_M), pi(global_M),
    Inf(global_M), NaN(global_M), eps(global_M), x_M(global_M), semi(global_M), c_p(global_M), nop_M(global_M),
    one_M(global_M), zero_M(global_M), l_M(global_M), page_screen_output(global_M), implicit_str_to_num_ok(global_M),
    empty_list_elements_ok(global_M);
// These have the same priority as the constants above, because define_constants names them too.
[[gnu::init_priority(102)]] M<M<double>> switchvar(global_M), nop_MM(global_M);

// Arrays, unlike literals, share their addresses with no equal text.
constexpr char colon_name[] = ":", row_break_name[] = ";", no_result_name[] = "x_M", unwanted_name[] = "l_M";
const char *c_pp = colon_name, *semip = row_break_name, *x_Mp = no_result_name, *l_Mp = unwanted_name;

// Static storage starts these at zero; nargin() and nargout() read the two values below.
int switchdepth, switchfalse, nargin_set, nargout_set;
double nargin_val, nargout_val;

namespace {

// Rounds to nearest, and lets no floating-point exception trap.
void reset_fpu() { std::fesetenv(FE_DFL_ENV); }

// Without a value the constant is an empty array that differs from the other empty ones by its
// name.
void define(M<double>& constant, const char* name, const M<double>& value = M<double>()) {
    constant.create(name);
    constant = value;
}

void define_constants() {
    define(TICTOC, "TICTOC", 0.0);
    define(ans, "ans");
    define(i, "i", complex_scalar({0, 1}));
    // Copies i, so i must be defined first.
    define(j, "j", i);
    define(NaN, "NaN", ieee_nan);
    define(Inf, "Inf", ieee_inf);
    define(pi, "pi", std::numbers::pi);
    define(eps, "eps", machine_eps);
    define(zero_M, "0", 0.0);
    define(one_M, "1", 1.0);
    define(nop_M, "[]");
    define(semi, semip);
    // As empty as nop_M; the name x_Mp is what failed() looks for to tell it from an ordinary
    // empty result.
    define(x_M, x_Mp);
    define(l_M, l_Mp);
    define(c_p, c_pp);
    define(page_screen_output, "page_screen_output");
    define(implicit_str_to_num_ok, "implicit_str_to_num_ok");
    define(empty_list_elements_ok, "empty_list_elements_ok");
    switchvar.create("switchvar");
    nop_MM.create("{}");
}

struct runtime_t {
    runtime_t() {
        connect_graphics_engine();
        // Installed before the constants are defined, so that a fault while making them is already
        // reported.
        install_crash_filter();
        reset_fpu();
        define_constants();
    }
    ~runtime_t() { reset_fpu(); }
};

// The higher number runs later: the constants of priority 102 are constructed by then and can be
// given values. Destruction goes in reverse, so this object goes before they do.
[[gnu::init_priority(103)]] const runtime_t runtime;

M<double> feval_not_linked(M<double>, M<M<double>>, i_o_t, Mr<double>, Mr<double>, Mr<double>, Mr<double>, Mr<double>,
                           Mr<double>) {
    return fail("feval was not linked with the program.");
}

M<double> callback_not_linked(M<double>) { return fail("callback was not linked with the program."); }

}  // namespace

// Both pointers start at functions that raise an error and give x_M, so a call through them before
// anything else is set fails with a message and not on a null pointer.
decltype(feval_func) feval_func = feval_not_linked;
decltype(callback_func) callback_func = callback_not_linked;

void initM(int version) {
    // Cleared before the version check, since error_lasterr lists the entries of the call stack
    // under its message.
    qv_error_stack.reset();
    if (version != arraxis_version) {
        // Versions are whole numbers in thousandths: 6500 would show as 6.5. If the error hook
        // returns, start-up goes on.
        error(formatted("Version mismatch - runtime version is %g but arraxis.h version is %g.",
                        arraxis_version * 0.001, version * 0.001)
                  .c_str());
    }
    reset_fpu();
}

// Holds the program open until its figures are closed.
void exitM() {
    reset_fpu();
    shg();
    if (vexa_current_figure() > 0) qv_print("Please close all figures...\n");
    // The notice must be flushed before the wait below, or it could stay in the buffer while the
    // program blocks.
    std::fflush(stdout);
    vexa_wait_all_closed();
    reset_fpu();
}

M<double> exit() {
    exitM();
    // Does not return, so the function needs no return statement.
    end_process(0);
}

// With no argument this picks the overload above and not the C library's exit(int); it relies on
// that call never coming back.
M<double> quit() { exit(); }

}  // namespace arraxis
