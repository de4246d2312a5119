// The table of all operations.
#include "arith/engine/element_loops.h"
#include "arith/engine/elements.h"
#include "arith/engine/line_kernels.h"
#include "arith/engine/vector_math.h"

// Lays out at compile time one constant row for each Op: its name, the class of its result and the
// kernels that compute it. Rows that work along a dimension carry a line kernel and an extent;
// elementwise rows carry a real kernel and, where they have one, a complex loop and a domain.
// operation_of uses the code's number as the index, so a row's place matters as much as its
// content, and the build stops if the two disagree.
inline namespace arraxis {
namespace element {
namespace {

// Such a row gives no imaginary part even for complex operands: abs(3+4i) goes through its to_real
// loop and gives 5.
constexpr ResultClass real = ResultClass::real;
// The rows >=, >, <= and < have no complex loop, so they compare real parts alone: 1+5i < 2 holds
// because 1 < 2. The rows eq and != do have one.
constexpr ResultClass mask = ResultClass::mask;
// A domain marks the real operands that need a complex result: sqrt excludes negative numbers, as
// sqrt(-4) is 2i.
constexpr ResultClass numeric = ResultClass::numeric;

// The choice rests on y alone and is made once for the whole run. x may be real or complex, as the
// imaginary parts of a real x read as 0.
void divide_complex(const Operand& x, const Operand& y, Parts out, int count) {
    if (y.complex) return split<cplx_div>(x, y, out, count);
    // A real divisor divides each part on its own, so its values stand in both places of the
    // operand: (6+4i)/2 is 6/2 and 4/2, or 3+2i. With y passed as it is, the imaginary parts would
    // be divided by 0.
    by_parts<cheap<divide>>(x, {y.re, y.re, true}, out, count);
}

// The left operand is the divisor here, so the operands change places and the test for a real
// divisor falls on x.
void divide_into_complex(const Operand& x, const Operand& y, Parts out, int count) { divide_complex(y, x, out, count); }

// Members not named keep their defaults, so these rows have no real kernel, complex loop or
// domain, while elementwise rows leave `along` null. The extent sets the length of a result line:
// from 5 elements diff gives 4, sum gives 1 and cumsum gives 5.
constexpr Operation along(Op code, const char* name, ResultClass result, Extent extent, LineKernel* kernel) {
    return {.code = code, .name = name, .result = result, .along = kernel, .extent = extent};
}

// An elementwise row gives the class of the result, the real kernel, the complex loop and the real domain.
constexpr std::array<Operation, op_count> table = {{
    along(Op::diff, "diff", numeric, Extent::one_less, neighbour_differences),
    along(Op::del2, "del2", numeric, Extent::same, halved_second_derivatives),
    along(Op::gradient, "gradient", numeric, Extent::same, first_derivatives),
    along(Op::all, "all", mask, Extent::one, all_of_lines),
    along(Op::any, "any", mask, Extent::one, any_of_lines),
    along(Op::cumprod, "cumprod", numeric, Extent::same, running_products),
    along(Op::cumsum, "cumsum", numeric, Extent::same, running_sums),
    along(Op::max_1, "max_1", numeric, Extent::one, max_of_lines),
    along(Op::median, "median", numeric, Extent::one, median_of_lines),
    along(Op::min_1, "min_1", numeric, Extent::one, min_of_lines),
    along(Op::prod, "prod", numeric, Extent::one, product_of_lines),
    along(Op::sum, "sum", numeric, Extent::one, sum_of_lines),
    along(Op::unwrap, "unwrap", numeric, Extent::same, unwrapped_lines),
    {Op::abs, "abs", real, cheap<magnitude>, to_real<modulus>},
    {Op::acos, "acos", numeric, costly<qv_acos>, split<cplx_acos>, except<outside_pm1>},
    {Op::acosh, "acosh", numeric, costly<qv_acosh>, split<cplx_acosh>, except<below_1>},
    {Op::acot, "acot", numeric, costly<qv_acot>, split<cplx_acot>},
    {Op::acoth, "acoth", numeric, costly<qv_acoth>, split<cplx_acoth>, except<inside_pm1>},
    {Op::acsc, "acsc", numeric, costly<qv_acsc>, split<cplx_acsc>, except<inside_pm1>},
    {Op::acsch, "acsch", numeric, costly<qv_acsch>, split<cplx_acsch>},
    {Op::mand, "&", mask, cheap<both>, to_real<both>},
    {Op::angle, "angle", real, cheap<real_phase>, to_real<phase>},
    {Op::asec, "asec", numeric, costly<qv_asec>, split<cplx_asec>, except<inside_pm1>},
    {Op::asech, "asech", numeric, costly<qv_asech>, split<cplx_asech>, except<outside_01>},
    {Op::asin, "asin", numeric, costly<qv_asin>, split<cplx_asin>, except<outside_pm1>},
    {Op::asinh, "asinh", numeric, costly<qv_asinh>, split<cplx_asinh>},
    {Op::atan, "atan", numeric, costly<qv_atan>, split<cplx_atan>},
    {Op::atan2, "atan2", real, costly<qv_atan2>},
    {Op::atanh, "atanh", numeric, costly<qv_atanh>, split<cplx_atanh>, except<outside_pm1>},
    {Op::beta, "beta", real, costly<qv_beta>},
    {Op::mbitand, "bitand", numeric, costly<qv_bitand>, by_paired_parts<costly<qv_bitand>, cheap<zero>>},
    {Op::bitcmp, "bitcmp", numeric, costly<qv_bitcmp>, by_paired_parts<costly<qv_bitcmp>, cheap<zero>>},
    {Op::bitget, "bitget", numeric, costly<qv_bitget>, by_paired_parts<costly<qv_bitget>, cheap<zero>>},
    {Op::mbitor, "bitor", numeric, costly<qv_bitor>, by_paired_parts<costly<qv_bitor>, cheap<add>>},
    {Op::bitreset, "bitreset", numeric, costly<qv_bitreset>, by_paired_parts<costly<qv_bitreset>, cheap<zero>>},
    {Op::bitset, "bitset", numeric, costly<qv_bitset>, by_paired_parts<costly<qv_bitset>, cheap<zero>>},
    {Op::bitshift, "bitshift", numeric, costly<qv_bitshift>, by_paired_parts<costly<qv_bitshift>, cheap<zero>>},
    {Op::bitxor, "bitxor", numeric, costly<qv_bitxor>, by_paired_parts<costly<qv_bitxor>, cheap<add>>},
    {Op::ceil, "ceil", numeric, cheap<round_up>, by_parts<cheap<round_up>>},
    {Op::conj, "conj", numeric, cheap<same>, by_parts<cheap<same>, cheap<negate>>},
    {Op::cos, "cos", numeric, elementary<Elementary::cos>, split<cplx_cos>},
    {Op::cosh, "cosh", numeric, costly<qv_cosh>, split<cplx_cosh>},
    {Op::cot, "cot", numeric, costly<qv_cot>, split<cplx_cot>},
    {Op::coth, "coth", numeric, costly<qv_coth>, split<cplx_coth>},
    {Op::csc, "csc", numeric, costly<qv_csc>, split<cplx_csc>},
    {Op::csch, "csch", numeric, costly<qv_csch>, split<cplx_csch>},
    {Op::eq, "eq", mask, cheap<equal>, to_real<equal>},
    {Op::erfc, "erfc", real, costly<qv_erfc>},
    {Op::erfcx, "erfcx", real, costly<qv_erfcx>},
    {Op::erfinv, "erfinv", real, costly<qv_erfinv>},
    {Op::erf_1, "erf_1", real, costly<qv_erf>},
    {Op::erf_2, "erf_2", real, costly<qv_erf_2>},
    {Op::exp, "exp", numeric, elementary<Elementary::exp>, split<cplx_exp>},
    {Op::fix, "fix", numeric, cheap<truncate>, by_parts<cheap<truncate>>},
    {Op::floor, "floor", numeric, cheap<round_down>, by_parts<cheap<round_down>>},
    {Op::gamma, "gamma", real, costly<qv_gamma>},
    {Op::gammainc, "gammainc", real, costly<qv_gammainc>},
    {Op::gammaln, "gammaln", real, costly<qv_gammaln>},
    {Op::ge, ">=", mask, cheap<at_least>},
    {Op::gt, ">", mask, cheap<greater>},
    {Op::imag, "imag", real, cheap<zero>, to_real<imaginary_part>},
    {Op::isfinite, "isfinite", mask, cheap<is_finite>, to_real<is_finite>},
    {Op::isinf, "isinf", mask, cheap<is_infinite>, to_real<is_infinite>},
    {Op::isnan, "isnan", mask, cheap<is_nan>, to_real<is_nan>},
    {Op::ldivide, ".\\", numeric, cheap<divide_into>, divide_into_complex},
    {Op::le, "<=", mask, cheap<at_most>},
    {Op::log, "log", numeric, elementary<Elementary::log>, split<cplx_log>, except<negative>},
    {Op::log10, "log10", numeric, costly<qv_log10>, split<cplx_log10>, except<negative>},
    {Op::log2, "log2", numeric, costly<qv_log2>, split<cplx_log2>, except<negative>},
    {Op::lt, "<", mask, cheap<less>},
    {Op::max_2, "max_2", numeric, cheap<larger>, split<cplx_max2>},
    {Op::minus, "-", numeric, cheap<subtract>, by_parts<cheap<subtract>>},
    {Op::min_2, "min_2", numeric, cheap<smaller>, split<cplx_min2>},
    {Op::mod, "mod", real, costly<qv_mod>},
    {Op::ne, "!=", mask, cheap<unequal>, to_real<unequal>},
    {Op::mnot, "not", mask, cheap<is_false>, to_real<is_false>},
    {Op::mor, "|", mask, cheap<either>, to_real<either>},
    {Op::plus, "+", numeric, cheap<add>, by_parts<cheap<add>>},
    {Op::pow2_1, "pow2_1", numeric, costly<two_to_the>, split<two_to_the_complex>},
    {Op::pow2_2, "pow2_2", real, costly<qv_pow2_2>},
    {Op::power, ".^", numeric, cheap<raise>, split<cplx_pow>, except<root_of_negative>},
    {Op::rdivide, "./", numeric, cheap<divide>, divide_complex},
    {Op::rem, "rem", real, costly<qv_rem>},
    {Op::round, "round", numeric, cheap<round_to_nearest>, by_parts<cheap<round_to_nearest>>},
    {Op::sec, "sec", numeric, costly<qv_sec>, split<cplx_sec>},
    {Op::sech, "sech", numeric, costly<qv_sech>, split<cplx_sech>},
    {Op::sign, "sign", numeric, cheap<signum>, split<cplx_sign>},
    {Op::sin, "sin", numeric, elementary<Elementary::sin>, split<cplx_sin>},
    {Op::sinc, "sinc", numeric, costly<qv_sinc>, split<cplx_sinc>},
    {Op::sinh, "sinh", numeric, costly<qv_sinh>, split<cplx_sinh>},
    {Op::sqrt, "sqrt", numeric, cheap<square_root>, split<complex_square_root>, except<negative>},
    {Op::tan, "tan", numeric, costly<qv_tan>, split<cplx_tan>},
    {Op::tanh, "tanh", numeric, costly<qv_tanh>, split<cplx_tanh>},
    {Op::times, ".*", numeric, cheap<multiply>, split<cplx_mul>},
    {Op::uminus, "uminus", numeric, cheap<negate>, by_parts<cheap<negate>>},
    {Op::uplus, "uplus", numeric, cheap<same>, by_parts<cheap<same>>},
    {Op::mxor, "xor", mask, cheap<just_one>, to_real<just_one>},
}};

// Two swapped rows fail here, and so does a row left out: the rows after it move up by one and the
// last place is filled with code 0, which is not its index.
constexpr bool is_in_code_order() {
    for (int k = 0; k < op_count; ++k) {
        if (table[k].code != static_cast<Op>(k)) return false;
    }
    return true;
}
// operation_of does not look at the code in the row, so a row out of place would silently run
// another operation's kernels. A new Op needs its row at the matching place.
static_assert(is_in_code_order());

}  // namespace
}  // namespace element

// constinit demands that the rows are ready before any constructor runs at start-up, so static
// objects elsewhere can use them whatever their order of initialization.
constinit const std::array<Operation, op_count> operations = element::table;

// The name is a string literal, which lives as long as the program and must not be freed. The
// index is not checked, so the code must be a valid Op.
const char* op_name(Op code) { return operation_of(code).name; }

}  // namespace arraxis
