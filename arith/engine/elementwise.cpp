// The frame of the elementwise operations: empty operands, sizes, the class of the result and sparse storage.
#include <iterator>

#include "arith/engine/operation.h"
#include "arraxis/conversions.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "core/pool.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

constexpr double no_imaginary_part = 0;

Operand real_operand(Expanded parts) { return {parts, {&no_imaginary_part, 0}, false}; }

Operand operand_of(const M<double>& x) {
    const Expanded re(x);
    return x.isc() ? Operand{re, {x.pi, re.step}, true} : real_operand(re);
}

// Real operands of which some lie outside the domain: only those go through the complex routine.
M<double> apply_across_domain(const Operation& operation, Expanded x, Expanded y, const Shape& shape) {
    M<double> result = make_array(shape, true);
    operation.real.loop(x, y, result.pr, result.nnz);
    for (int k = 0; k < result.nnz; ++k) {
        result.pi[k] = 0;
        if (!operation.domain.excludes(x[k], y[k])) continue;
        operation.complex(real_operand({&x[k], 0}), real_operand({&y[k], 0}), {result.pr + k, result.pi + k}, 1);
    }
    return result;
}

M<double> apply_to_complex(const Operation& operation, const M<double>& a, const M<double>& b, const Shape& shape) {
    M<double> result = make_array(shape, operation.result == ResultClass::numeric);
    operation.complex(operand_of(a), operand_of(b), {result.pr, result.pi}, result.nnz);
    return result;
}

M<double> apply_to_real(const Operation& operation, Expanded x, Expanded y, const Shape& shape) {
    M<double> result = make_array(shape);
    operation.real.loop(x, y, result.pr, result.nnz);
    return result;
}

M<double> apply_to_full(const Operation& operation, const M<double>& a, const M<double>& b, const Shape& shape) {
    if (operation.complex && (a.isc() || b.isc())) return apply_to_complex(operation, a, b, shape);
    const Expanded x(a), y(b);
    const auto excludes_any = operation.domain.excludes_any;
    if (excludes_any && excludes_any(x, y, std::max(a.nnz, b.nnz))) return apply_across_domain(operation, x, y, shape);
    return apply_to_real(operation, x, y, shape);
}

// The ascending positions at which either operand has an entry; a scalar has none.
std::vector<int> united_positions(const M<double>& a, const M<double>& b) {
    const auto positions_of = [](const M<double>& x) { return x.size() == 1 ? std::span<int>() : stored_positions(x); };
    std::vector<int> positions;
    std::ranges::set_union(positions_of(a), positions_of(b), std::back_inserter(positions));
    return positions;
}

// A full column that starts with the elements at the positions and goes on with zeros. A scalar stays one.
M<double> gathered(const M<double>& x, const std::vector<int>& positions, const Shape& column) {
    if (x.size() == 1) return as_full(x);
    M<double> values = zero_array(column, x.isc());
    for (int entry = 0, k = 0; entry < x.nnz; ++entry) {
        while (positions[k] < x.ir[entry]) ++k;
        store_value(values, k, stored_value(x, entry));
    }
    return values;
}

// The sparse array that has the values at the positions, and the background everywhere else.
M<double> scattered(const M<double>& values, const std::vector<int>& positions, Complex background,
                    const Shape& shape) {
    const int listed = static_cast<int>(positions.size());
    int entries = background == 0.0 ? 0 : static_cast<int>(shape.count()) - listed;
    for (int k = 0; k < listed; ++k) entries += stored_value(values, k) != 0.0;

    M<double> result = make_sparse(shape, entries, values.isc());
    int entry = 0;
    const auto append = [&](int position, Complex value) {
        if (value == 0.0) return;
        result.ir[entry] = position;
        store_value(result, entry++, value);
    };
    for (int k = 0, next = 0; k <= listed; ++k) {
        const int gap_end = k < listed ? positions[k] : static_cast<int>(shape.count());
        while (background != 0.0 && next < gap_end) append(next++, background);
        if (k == listed) break;
        append(gap_end, stored_value(values, k));
        next = gap_end + 1;
    }
    return result;
}

// Computes the stored entries, and one more element that stands for all the others.
M<double> apply_to_entries(const Operation& operation, const M<double>& a, const M<double>& b, const Shape& shape) {
    const std::vector<int> positions = united_positions(a, b);
    const int listed = static_cast<int>(positions.size());
    const bool has_gaps = listed < shape.count();
    const Shape column(listed + has_gaps, 1);
    const M<double> a_values = gathered(a, positions, column), b_values = gathered(b, positions, column);
    const M<double> values = apply_to_full(operation, a_values, b_values, column);
    return scattered(values, positions, has_gaps ? stored_value(values, listed) : 0, shape);
}

M<double> apply_to_sparse(const Operation& operation, const M<double>& a, const M<double>& b, const Shape& shape) {
    const auto is_full_array = [](const M<double>& x) { return !x.issparse() && x.size() > 1; };
    if (!is_full_array(a) && !is_full_array(b)) return apply_to_entries(operation, a, b, shape);
    const M<double> full_a = as_full(a), full_b = as_full(b);
    return sparse(apply_to_full(operation, full_a, full_b, shape));
}

M<double> result_for_empty(Op code, const M<double>& a, const M<double>& b) {
    if (code != Op::eq && code != Op::ne) return nop_M;
    return (a.size() == b.size()) == (code == Op::eq);
}

// Kept apart from op_core, whose path for scalars then needs no frame to speak of.
[[gnu::noinline]] M<double> apply(const Operation& operation, const M<double>& a, const M<double>& b) {
    if (a.size() == 0 || b.size() == 0) return result_for_empty(operation.code, a, b);
    if (error_sizes_differ(operation.code, a, b)) return x_M;

    return unwinding_refusals([&] {
        const Shape shape = shape_of(a.size() == 1 ? b : a);
        M<double> result = (a.issparse() || b.issparse() ? apply_to_sparse : apply_to_full)(operation, a, b, shape);
        result.setlogical(op_is_logical(operation));
        if (operation.code == Op::power) result.getreal();
        return result;
    });
}

// Full real operands of the same sizes, or one of them a scalar, with a few elements, under an operation that takes
// every pair of real numbers: the operation's own loop, and so the frame's bits, without the frame of storage and
// classes. For so few elements one call of the loop costs less than a call of the element function for each.
class ShortOperands {
public:
    static constexpr int longest = 16;

    static bool serve(const Operation& operation, const M<double>& a, const M<double>& b) {
        if (!operation.real.loop || operation.domain.excludes || a.pi || b.pi) return false;
        if (a.issparse() || b.issparse() || a.nnz == 0 || b.nnz == 0) return false;
        return a.nnz == 1 ? b.nnz <= longest : a.nnz <= longest && (b.nnz == 1 || same_sizes(a, b));
    }

    static M<double> of(const Operation& operation, const M<double>& a, const M<double>& b) {
        return unwinding_refusals([&] {
            M<double> result = make_array(shape_of(a.nnz == 1 ? b : a));
            operation.real.loop(Expanded(a), Expanded(b), result.pr, result.nnz);
            result.setlogical(op_is_logical(operation));
            return result;
        });
    }

private:
    static bool same_sizes(const M<double>& a, const M<double>& b) {
        return a.dims[0] == b.dims[0] && a.dims[1] == b.dims[1] && a.dims[2] == b.dims[2] && a.dims[3] == b.dims[3];
    }
};

// Like any other result, this one carries no flag but that of a mask.
M<double> apply_to_numbers(const Operation& operation, double x, double y) {
    M<double> result(operation.real.element(x, y));
    result.flags = op_is_logical(operation) ? logical_bit : 0u;
    return result;
}

}  // namespace

M<double> op_core(Op code, const M<double>& a, const M<double>& b) {
    const Operation& operation = operation_of(code);
    if (!is_real_number(a) || !is_real_number(b)) {
        return ShortOperands::serve(operation, a, b) ? ShortOperands::of(operation, a, b) : apply(operation, a, b);
    }
    if (operation.domain.excludes && operation.domain.excludes(*a.pr, *b.pr)) return apply(operation, a, b);
    return apply_to_numbers(operation, *a.pr, *b.pr);
}

bool short_operands_served(Op code, const M<double>& a, const M<double>& b) {
    return !(is_real_number(a) && is_real_number(b)) && ShortOperands::serve(operation_of(code), a, b);
}

M<double> op_in_general(Op code, const M<double>& a, const M<double>& b) { return apply(operation_of(code), a, b); }

bool error_sizes_differ(Op code, const M<double>& a, const M<double>& b) {
    if (a.size() == 1 || b.size() == 1 || is_same_dims(a, b)) return false;
    report(wrong_dimensions, op_name(code), a, b);
    return true;
}

}  // namespace arraxis
