// The elementwise operators and their names. Operands have the same sizes, or one of them is a scalar.
#pragma once

#include <type_traits>

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Whether a value is one real number: full, real and 1-by-1.
inline bool is_real_number(const M<double>& x) { return x.nnz == 1 && !x.pi && !x.issparse(); }

// Whether operations on real numbers may be computed where the program writes them, to the library's bits. Fast
// mathematics may reorder or approximate them, and so leaves every operation to the library.
#if defined(__FAST_MATH__) || __FINITE_MATH_ONLY__ || defined(__ASSOCIATIVE_MATH__) || defined(__RECIPROCAL_MATH__) || \
    defined(__NO_SIGNED_ZEROS__) || __FLT_EVAL_METHOD__ != 0 ||                                                        \
    (defined(__FP_FAST_FMA) && !defined(__x86_64__) && !defined(__aarch64__))
inline constexpr bool computes_in_line = false;
#else
inline constexpr bool computes_in_line = true;
#endif

// A result as it was rounded. Where the target has fused multiply-adds, the empty barrier keeps a compiler that may
// contract from fusing it with the next operation, which would round once for both.
[[gnu::always_inline]] inline double rounded(double x) {
#if defined(__FP_FAST_FMA) && defined(__x86_64__)
    asm("" : "+x"(x));
#elif defined(__FP_FAST_FMA) && defined(__aarch64__)
    asm("" : "+w"(x));
#endif
    return x;
}

// A real number as a value with these flags.
[[gnu::always_inline]] inline M<double> real_number(double x, unsigned flags) {
    M<double> result(x);
    result.flags = flags;
    return result;
}

// An elementwise operation that has a real result for every pair of real numbers, by its element function and the
// library's function for all operands. Two real numbers are computed where this is called, to the library's bits.
template <class Element>
[[gnu::always_inline]] inline M<double> on_real_numbers(const M<double>& a, const M<double>& b, Element element,
                                                        M<double> (*general)(const M<double>&, const M<double>&)) {
    if (computes_in_line && is_real_number(a) && is_real_number(b)) [[likely]] {
        const auto value = element(*a.pr, *b.pr);
        constexpr unsigned flags = std::is_same_v<decltype(value), const bool> ? logical_bit : 0u;
        return real_number(rounded(value), flags);
    }
    return general(a, b);
}

// a + b.
M<double> plus(const M<double>& a, const M<double>& b);
M<double> dot_add(const M<double>& a, const M<double>& b);
inline M<double> operator+(const M<double>& a, const M<double>& b) {
    return on_real_numbers(
        a, b, [](double x, double y) { return x + y; }, plus);
}

// a - b.
M<double> minus(const M<double>& a, const M<double>& b);
M<double> dot_sub(const M<double>& a, const M<double>& b);
inline M<double> operator-(const M<double>& a, const M<double>& b) {
    return on_real_numbers(
        a, b, [](double x, double y) { return x - y; }, minus);
}

// a .* b.
M<double> dot_mul(const M<double>& a, const M<double>& b);
inline M<double> times(const M<double>& a, const M<double>& b) {
    return on_real_numbers(
        a, b, [](double x, double y) { return x * y; }, dot_mul);
}

// a ./ b.
M<double> dot_div(const M<double>& a, const M<double>& b);
inline M<double> rdivide(const M<double>& a, const M<double>& b) {
    return on_real_numbers(
        a, b, [](double x, double y) { return x / y; }, dot_div);
}

// a .\ b, which is b ./ a.
M<double> dot_invdiv(const M<double>& a, const M<double>& b);
inline M<double> ldivide(const M<double>& a, const M<double>& b) {
    return on_real_numbers(
        a, b, [](double x, double y) { return y / x; }, dot_invdiv);
}

// a .^ b; complex only when some element has an imaginary part.
M<double> power(const M<double>& a, const M<double>& b);
M<double> dot_pow(const M<double>& a, const M<double>& b);
M<double> realpow(const M<double>& a, const M<double>& b);

// -x.
M<double> operator-(const M<double>& x);
M<double> uminus(const M<double>& x);

// +x, which is x itself.
M<double> operator+(const M<double>& x);
M<double> uplus(const M<double>& x);

// The order of the real parts, as a mask.
M<double> lt(const M<double>& a, const M<double>& b);
M<double> gt(const M<double>& a, const M<double>& b);
M<double> le(const M<double>& a, const M<double>& b);
M<double> ge(const M<double>& a, const M<double>& b);
inline M<double> operator<(const M<double>& a, const M<double>& b) {
    return on_real_numbers(
        a, b, [](double x, double y) { return x < y; }, lt);
}
inline M<double> operator>(const M<double>& a, const M<double>& b) {
    return on_real_numbers(
        a, b, [](double x, double y) { return x > y; }, gt);
}
inline M<double> operator<=(const M<double>& a, const M<double>& b) {
    return on_real_numbers(
        a, b, [](double x, double y) { return x <= y; }, le);
}
inline M<double> operator>=(const M<double>& a, const M<double>& b) {
    return on_real_numbers(
        a, b, [](double x, double y) { return x >= y; }, ge);
}

// a == b and a ~= b, as a mask; with an empty operand, a plain 1 or 0 for the operands as wholes.
M<double> eq(const M<double>& a, const M<double>& b);
M<double> ne(const M<double>& a, const M<double>& b);
inline M<double> operator==(const M<double>& a, const M<double>& b) {
    return on_real_numbers(
        a, b, [](double x, double y) { return x == y; }, eq);
}
inline M<double> operator!=(const M<double>& a, const M<double>& b) {
    return on_real_numbers(
        a, b, [](double x, double y) { return x != y; }, ne);
}

// a & b, as a mask. Both operands are evaluated; here and below NaN is true.
M<double> operator&&(const M<double>& a, const M<double>& b);
M<double> mand(const M<double>& a, const M<double>& b);

// a | b, as a mask.
M<double> operator||(const M<double>& a, const M<double>& b);
M<double> mor(const M<double>& a, const M<double>& b);

// Whether exactly one of a and b is true, as a mask.
M<double> mxor(const M<double>& a, const M<double>& b);

// ~x, as a mask.
M<double> operator!(const M<double>& x);
M<double> mnot(const M<double>& x);

}  // namespace arraxis
#pragma GCC visibility pop
