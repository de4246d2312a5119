// SLEEF behind the engine's kernels, in the widest form that the processor runs.
#include "arith/engine/vector_math.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "arith/engine/element_loops.h"
#include "arraxis/scalar.h"

using Doubles4 [[gnu::vector_size(32)]] = double;
using Doubles8 [[gnu::vector_size(64)]] = double;

#ifdef __x86_64__
// sleef.h declares these only when a whole file is compiled for their instructions. The finz forms agree bit for bit.
extern "C" {
double Sleef_finz_sind1_u10purecfma(double), Sleef_finz_cosd1_u10purecfma(double);
double Sleef_finz_expd1_u10purecfma(double), Sleef_finz_logd1_u10purecfma(double);
Doubles4 Sleef_finz_sind4_u10avx2(Doubles4), Sleef_finz_cosd4_u10avx2(Doubles4);
Doubles4 Sleef_finz_expd4_u10avx2(Doubles4), Sleef_finz_logd4_u10avx2(Doubles4);
Doubles8 Sleef_finz_sind8_u10avx512f(Doubles8), Sleef_finz_cosd8_u10avx512f(Doubles8);
Doubles8 Sleef_finz_expd8_u10avx512f(Doubles8), Sleef_finz_logd8_u10avx512f(Doubles8);
}
#endif

inline namespace arraxis {
namespace {

// In the order of Elementary, as is the table of forms below.
constexpr double (*library_forms[])(double) = {qv_sin, qv_cos, qv_exp, qv_log};

#ifdef __x86_64__

struct Forms {
    double (*one)(double);
    Doubles4 (*four)(Doubles4);
    Doubles8 (*eight)(Doubles8);
};

constexpr Forms sleef_forms[] = {
    {Sleef_finz_sind1_u10purecfma, Sleef_finz_sind4_u10avx2, Sleef_finz_sind8_u10avx512f},
    {Sleef_finz_cosd1_u10purecfma, Sleef_finz_cosd4_u10avx2, Sleef_finz_cosd8_u10avx512f},
    {Sleef_finz_expd1_u10purecfma, Sleef_finz_expd4_u10avx2, Sleef_finz_expd8_u10avx512f},
    {Sleef_finz_logd1_u10purecfma, Sleef_finz_logd4_u10avx2, Sleef_finz_logd8_u10avx512f},
};

// Two functions and not one template, as each must be compiled for its own registers.
[[gnu::target("avx2")]] int in_fours(const Forms& forms, const double* x, double* out, int count) {
    int done = 0;
    for (Doubles4 values; count - done >= 4; done += 4) {
        std::memcpy(&values, x + done, sizeof values);
        values = forms.four(values);
        std::memcpy(out + done, &values, sizeof values);
    }
    return done;
}

[[gnu::target("avx512f")]] int in_eights(const Forms& forms, const double* x, double* out, int count) {
    int done = 0;
    for (Doubles8 values; count - done >= 8; done += 8) {
        std::memcpy(&values, x + done, sizeof values);
        values = forms.eight(values);
        std::memcpy(out + done, &values, sizeof values);
    }
    return done;
}

// Computes as many elements as fill whole vectors, and returns their number.
int in_vectors(int function, const double* x, double* out, int count) {
    if (!has_avx2()) return 0;
    return (has_avx512() ? in_eights : in_fours)(sleef_forms[function], x, out, count);
}

double singly(int function, double x) { return (has_avx2() ? sleef_forms[function].one : library_forms[function])(x); }

#else

int in_vectors(int, const double*, double*, int) { return 0; }
double singly(int function, double x) { return library_forms[function](x); }

#endif

// SLEEF's exp overflows a little before the true one does.
bool is_near_overflow(double x) { return x > 709.78; }

}  // namespace

template <Elementary function>
double elementary_element(double x, double) {
    return function == Elementary::exp && is_near_overflow(x) ? std::exp(x) : singly(static_cast<int>(function), x);
}

template <Elementary function>
void elementary_loop(Expanded x, Expanded ignored, double* out, int count) {
    if (x.step == 0) return std::fill(out, out + count, elementary_element<function>(x[0], 0));
    const int done = in_vectors(static_cast<int>(function), x.first, out, count);
    for (int k = done; k < count; ++k) out[k] = elementary_element<function>(x[k], 0);
    if (function != Elementary::exp || !holds_for_any<is_near_overflow>(x, ignored, done)) return;
    for (int k = 0; k < done; ++k) {
        if (is_near_overflow(x[k])) out[k] = std::exp(x[k]);
    }
}

template double elementary_element<Elementary::sin>(double, double);
template double elementary_element<Elementary::cos>(double, double);
template double elementary_element<Elementary::exp>(double, double);
template double elementary_element<Elementary::log>(double, double);
template RealLoop elementary_loop<Elementary::sin>;
template RealLoop elementary_loop<Elementary::cos>;
template RealLoop elementary_loop<Elementary::exp>;
template RealLoop elementary_loop<Elementary::log>;

}  // namespace arraxis
