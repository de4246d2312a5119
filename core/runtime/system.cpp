#include "arraxis/system.h"

#include <cmath>
#include <cstdint>

#include "core/arrays.h"
#include "core/machine.h"
#include "core/report.h"
#include "core/text.h"
#include "platform/clock.h"
#include "platform/process.h"

inline namespace arraxis {
namespace {

enum ClockField { year, month, day, hour, minute, seconds, clock_field_count };

// The Julian day number (Fliegel and Van Flandern, 1968), or NaN for a date that has none.
double day_number(const double* clock) {
    for (const ClockField field : {year, month, day}) {
        if (!(std::fabs(clock[field]) <= INT_MAX)) return ieee_nan;
    }
    const std::int64_t y = trunc_int_sat(clock[year]), m = trunc_int_sat(clock[month]), d = trunc_int_sat(clock[day]);
    const int early = m == 1 || m == 2;
    return d - 32075 + 1461 * (y + 4800 - early) / 4 + 367 * (m - 2 + 12 * early) / 12 -
           3 * ((y + 4900 - early) / 100) / 4;
}

}  // namespace

M<double> clockM() { return mclock(); }

M<double> mclock() {
    const platform::LocalTime now = platform::local_time();
    const double fields[] = {1.0 * now.year, 1.0 * now.month,  1.0 * now.day,
                             1.0 * now.hour, 1.0 * now.minute, now.seconds};
    return row_of(fields);
}

M<double> etime(const M<double>& t1, const M<double>& t0) {
    if (t1.size() == 1 && t0.size() == 1) return 0.0;
    const Shape clock_shape(1, clock_field_count);
    if (shape_of(t1) != clock_shape || shape_of(t0) != clock_shape) return fail("etime: t1 or t0 not 1x6");
    const M<double> end = as_full(t1), start = as_full(t0);
    const auto elapsed = [&](ClockField field) { return end.pr[field] - start.pr[field]; };
    const double days = day_number(end.pr) - day_number(start.pr);
    return days * 86400 + elapsed(hour) * 3600 + elapsed(minute) * 60 + elapsed(seconds);
}

M<double> tic() {
    TICTOC = clockM();
    return x_M;
}

M<double> toc() { return etime(clockM(), TICTOC); }

M<double> isunix() { return 0.0; }

int l_944(const char* commands) {
    for (const std::string& command : split_text(commands, ";\n")) {
        if (!command.empty() && !platform::run_command(command)) return -1;
    }
    return 0;
}

int l_26(const char* commands) { return l_944(commands); }

}  // namespace arraxis
