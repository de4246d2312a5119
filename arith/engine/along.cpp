// The frame of the operations along a dimension: empty operands, the dimension, the sizes and sparse storage.
#include <optional>
#include <utility>

#include "arith/arrays/dimensions.h"
#include "arith/engine/operation.h"
#include "arraxis/conversions.h"
#include "arraxis/display.h"
#include "arraxis/predicates.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"

inline namespace arraxis {
namespace {

// A reduction without a dimension gives its neutral element, where it has one.
M<double> result_for_empty(Op code, const M<double>& dim) {
    if (dim.size() == 0 || trunc_int_sat(first_value(dim)) != 0) return nop_M;
    if (code == Op::all || code == Op::prod) return 1;
    if (code == Op::any || code == Op::sum) return 0;
    return nop_M;
}

// The 0-based dimension that the argument names; nothing when that has been reported as wrong.
std::optional<int> working_dimension(Op code, const M<double>& a, const M<double>& dim) {
    if (dim.size() == 0) {
        report(dim_empty, op_name(code));
        return std::nullopt;
    }
    const int number = trunc_int_sat(first_value(dim));
    if (number == 0) return a.nsingleton() - 1;
    if (number >= 1 && number <= max_dims) return number - 1;
    disp(row_of(std::vector<double>(a.dims, a.dims + a.ndims)));
    report("%s: dimension=%s does not exist for matrix %s", op_name(code), number, a);
    return std::nullopt;
}

int result_length(Extent extent, int length) {
    return extent == Extent::one ? 1 : extent == Extent::one_less ? length - 1 : length;
}

// One operation on one operand.
struct Walk {
    const Operation& operation;
    const Lines& lines;
    const Shape& result_shape;
    bool complex_data;
    double* positions;

    bool complex_result() const { return complex_data && operation.result == ResultClass::numeric; }
};

M<double> walk_full(const Walk& walk, const M<double>& a, const M<double>& parameters) {
    M<double> result = make_array(walk.result_shape, walk.complex_result());
    const Parts in{a.pr, walk.complex_data ? a.pi : nullptr};
    walk.operation.along({walk.lines, in, {result.pr, result.pi}, parameters.pr, walk.positions});
    return result;
}

// The entries of one line of a sparse array, with the first of its other zeros in its place among them. Further
// zeros change no reduction but the median.
class CondensedLine {
public:
    void add(int place, Complex value) {
        note_gap_before(place);
        append(place, value);
    }

    // Reduces the line, which has that number, and starts a new one.
    Complex reduce(const Walk& walk, int line) {
        note_gap_before(walk.lines.length);
        double re = 0, im = 0, position = 1;
        const Parts in{re_.data(), walk.complex_data ? im_.data() : nullptr};
        walk.operation.along({Lines(Shape(size(), 1), 0), in, {&re, &im}, nullptr, &position});
        if (walk.positions) walk.positions[line] = places_[static_cast<int>(position) - 1] + 1;
        re_.clear();
        im_.clear();
        places_.clear();
        has_gap_ = false;
        return {re, im};
    }

private:
    int size() const { return static_cast<int>(places_.size()); }

    void note_gap_before(int place) {
        if (has_gap_ || place == size()) return;
        has_gap_ = true;
        append(size(), 0);
    }

    void append(int place, Complex value) {
        re_.push_back(value.real());
        im_.push_back(value.imag());
        places_.push_back(place);
    }

    std::vector<double> re_, im_;
    std::vector<int> places_;
    bool has_gap_ = false;
};

// Visits only the lines that have entries: the others reduce to 0, at position 1.
M<double> reduce_entries(const Walk& walk, const M<double>& a) {
    std::vector<std::pair<int, int>> lines_and_entries(a.nnz);
    for (int entry = 0; entry < a.nnz; ++entry) lines_and_entries[entry] = {walk.lines.line_at(a.ir[entry]), entry};
    if (walk.lines.stride > 1) std::ranges::sort(lines_and_entries);

    SparseBuilder result;
    CondensedLine condensed;
    for (int k = 0; k < a.nnz; ++k) {
        const auto [line, entry] = lines_and_entries[k];
        condensed.add(walk.lines.place_at(a.ir[entry]), stored_value(a, entry));
        if (k + 1 < a.nnz && lines_and_entries[k + 1].first == line) continue;
        if (const Complex value = condensed.reduce(walk, line); value != 0.0) result.add(line, value);
    }
    return result.finish(walk.result_shape, walk.complex_result());
}

// The median of a sparse array is full, as its sorted form is.
M<double> walk_any_storage(const Walk& walk, const M<double>& a, const M<double>& parameters) {
    if (!a.issparse() || walk.operation.code == Op::median) return walk_full(walk, as_full(a), parameters);
    if (walk.operation.extent == Extent::one) return reduce_entries(walk, a);
    return sparse(walk_full(walk, as_full(a), parameters));
}

// The sum of a full real vector of a few elements along its length, where no dimension is named: the general walk's
// sum in the same order, without its frame. Empty for all else.
std::optional<M<double>> short_sum(const M<double>& a, const M<double>& dim) {
    constexpr int longest = 256;
    const bool default_dimension = dim.nnz == 1 && !dim.pi && !dim.issparse() && *dim.pr == 0;
    const bool short_vector = a.ndims == 2 && (a.rows() == 1 || a.cols() == 1) && a.nnz >= 2 && a.nnz <= longest;
    if (!default_dimension || !short_vector || a.issparse() || a.pi) return std::nullopt;
    double total = 0;
    for (const double element : real_parts(a)) total += element;
    M<double> result(total);
    result.flags = 0;
    return result;
}

}  // namespace

M<double> op_along(Op code, const M<double>& a, const M<double>& dim, const M<double>& b, M<double>* positions) {
    if (code == Op::sum && b.size() != 0) {
        if (std::optional<M<double>> total = short_sum(a, dim)) return *std::move(total);
    }
    if (a.size() == 0 || b.size() == 0) return result_for_empty(code, dim);
    const std::optional<int> along = working_dimension(code, a, dim);
    if (!along) return x_M;

    const Operation& operation = operation_of(code);
    const Lines lines(shape_of(a), *along);
    const int length = result_length(operation.extent, lines.length);
    if (length == 0) return nop_M;
    const Shape result_shape = shape_of(a).with(*along, length);

    // Extremes go by modulus only when some imaginary part is not zero.
    const bool complex_data = code == Op::max_1 || code == Op::min_1 ? iscomplex(a.pi, a.nnz) : a.isc();
    return unwinding_refusals([&] {
        if (positions) *positions = filled_array(result_shape, 1);
        const Walk walk{operation, lines, result_shape, complex_data, positions ? positions->pr : nullptr};
        M<double> result = walk_any_storage(walk, a, as_full(b));
        result.setlogical(op_is_logical(operation));
        return result;
    });
}

}  // namespace arraxis
