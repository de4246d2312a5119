/*
 * Answers questions about the program and its surroundings, such as names, number limits, files
 * and environment variables. The names and limits are constants, while files and the environment
 * are looked up at each call. The flop count is a plain stored number that flops(count) sets and
 * flops() returns.
 */
#include "arraxis/information.h"

#include <cstdlib>

#include "arraxis/conversions.h"
#include "arraxis/display.h"
#include "core/arrays.h"
#include "core/machine.h"
#include "core/report.h"
#include "core/text.h"
#include "platform/files.h"

inline namespace arraxis {
namespace {

double flop_count = 0;

}  // namespace

M<double> version() { return TM("PERIXA"); }

M<double> version(i_o_t, Mr<double> name, Mr<double> date) {
    name = version();
    date = TM("Dec 18 1998");
    return x_M;
}

M<double> ver() { return disp(version()); }

M<double> computer() { return TM("PC TALVOR"); }

M<double> computer(i_o_t, Mr<double> kind, Mr<double> max_size) {
    kind = computer();
    max_size = 268435439.0;
    return x_M;
}

M<double> cputime() { return 0.0; }

M<double> flops() { return flop_count; }

M<double> flops(const M<double>& count) {
    flop_count = first_value(count);
    return nop_M;
}

M<double> bitmax() { return 2 / machine_eps; }
M<double> realmax() { return machine_realmax; }
M<double> realmin() { return machine_realmin; }

M<double> exist(const M<double>& name) {
    if (!name.isstr()) return fail("exist: argument is not string");
    const std::string file = text_of(name, longest_text_argument);
    // For "foo" the name itself is tried first and then "foo.m". Either one gives 2 and neither
    // gives 0.
    return platform::file_exists(file) || platform::file_exists(file + ".m") ? 2.0 : 0.0;
}

M<double> getenv(const M<double>& name) { return TM(std::getenv(text_of(name, longest_text_argument).c_str())); }

}  // namespace arraxis
