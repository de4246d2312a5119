// The loop templates that turn a function of one or two elements into the kernels of an elementwise operation.
#pragma once

#include <type_traits>

#include "arith/engine/operation.h"
#include "arith/engine/processor.h"

inline namespace arraxis {

template <auto function, class Number>
inline constexpr bool takes_one_operand = std::is_invocable_v<decltype(function), Number>;

// Calls a function of one operand or of two.
template <auto function, class Number>
auto evaluate(Number x, [[maybe_unused]] Number y) {
    if constexpr (takes_one_operand<function, Number>) {
        return function(x);
    } else {
        return function(x, y);
    }
}

// A choice, unlike a conversion, is something that the compiler vectorises.
inline double number_of(bool truth) { return truth ? 1.0 : 0.0; }
inline double number_of(double x) { return x; }

template <auto function>
double real_element(double x, double y) {
    return evaluate<function>(x, y);
}

// A single element that reads as an array.
struct Repeated {
    double operator[](int) const { return value; }
    double value;
};

// Calls loop(x, y) with operands whose steps are constants, so that the compiler can vectorise it.
template <auto function, class Loop>
auto run_vectorised(Expanded x, Expanded y, const Loop& loop) {
    return run_widened([&] {
        if constexpr (takes_one_operand<function, double>) {
            return x.step == 0 ? loop(Repeated{x[0]}, Repeated{0}) : loop(x.first, Repeated{0});
        } else if (x.step == 0) {
            return y.step == 0 ? loop(Repeated{x[0]}, Repeated{y[0]}) : loop(Repeated{x[0]}, y.first);
        } else {
            return y.step == 0 ? loop(x.first, Repeated{y[0]}) : loop(x.first, y.first);
        }
    });
}

template <auto function>
void vectorised_loop(Expanded x, Expanded y, double* out, int count) {
    run_vectorised<function>(x, y, [=](auto xs, auto ys) {
#pragma GCC unroll 4
        for (int k = 0; k < count; ++k) out[k] = number_of(evaluate<function>(xs[k], ys[k]));
    });
}

template <auto function>
void plain_loop(Expanded x, Expanded y, double* out, int count) {
    for (int k = 0; k < count; ++k) out[k] = evaluate<function>(x[k], y[k]);
}

template <auto test>
bool holds_for_any(Expanded x, Expanded y, int count) {
    return run_vectorised<test>(x, y, [=](auto xs, auto ys) {
        long found = 0;
        for (int k = 0; k < count; ++k) found |= evaluate<test>(xs[k], ys[k]) ? 1L : 0L;
        return found != 0;
    });
}

// The kernel of a real function of a few instructions, and of one that costs far more than its loop.
template <auto function>
inline constexpr RealKernel cheap{real_element<function>, vectorised_loop<function>};
template <auto function>
inline constexpr RealKernel costly{real_element<function>, plain_loop<function>};

// The domain of all that fails the test.
template <auto test>
inline constexpr Domain except{evaluate<test, double>, holds_for_any<test>};

// The loop of a split-complex routine.
template <auto routine>
void split(const Operand& x, [[maybe_unused]] const Operand& y, Parts out, int count) {
    for (int k = 0; k < count; ++k) {
        if constexpr (std::is_invocable_v<decltype(routine), double*, double*, double*, double*>) {
            routine(&x.re[k], &x.im[k], out.re + k, out.im + k);
        } else {
            routine(&x.re[k], &x.im[k], &y.re[k], &y.im[k], out.re + k, out.im + k);
        }
    }
}

// The loop of a real function of complex numbers.
template <auto function>
void to_real(const Operand& x, const Operand& y, Parts out, int count) {
    for (int k = 0; k < count; ++k) out.re[k] = evaluate<function>(x[k], y[k]);
}

// The loop that treats the real parts and the imaginary parts apart.
template <const RealKernel& on_real_parts, const RealKernel& on_imaginary_parts = on_real_parts>
void by_parts(const Operand& x, const Operand& y, Parts out, int count) {
    on_real_parts.loop(x.re, y.re, out.re, count);
    on_imaginary_parts.loop(x.im, y.im, out.im, count);
}

// As by_parts, with another rule for the imaginary parts when only one operand has them.
template <const RealKernel& kernel, const RealKernel& on_lone_parts>
void by_paired_parts(const Operand& x, const Operand& y, Parts out, int count) {
    (x.complex && y.complex ? by_parts<kernel> : by_parts<kernel, on_lone_parts>)(x, y, out, count);
}

}  // namespace arraxis
