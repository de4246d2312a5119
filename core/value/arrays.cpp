#include "core/arrays.h"

#include <algorithm>
#include <cmath>

inline namespace arraxis {

M<double> make_sparse(const Shape& shape, int entries, bool complex) {
    return M<double>(complex, 1, entries, max_dims, shape.dims);
}

M<double> zero_array(const Shape& shape, bool complex) {
    M<double> result = make_array(shape, complex);
    std::ranges::fill(real_parts(result), 0.0);
    std::ranges::fill(imag_parts(result), 0.0);
    return result;
}

M<double> filled_array(const Shape& shape, double value) {
    M<double> result = make_array(shape);
    std::ranges::fill(real_parts(result), value);
    return result;
}

M<double> row_of(std::span<const double> values) {
    M<double> result(0, 1, static_cast<int>(values.size()));
    std::ranges::copy(values, result.pr);
    return result;
}

M<double> column_of(std::span<const double> values) {
    M<double> result = row_of(values);
    result.reshape(result.size(), 1);
    return result;
}

M<double> complex_scalar(Complex z) {
    M<double> result(1, 1, 1);
    store_value(result, 0, z);
    return result;
}

M<double> logical_scalar(bool truth) {
    M<double> result(truth ? 1.0 : 0.0);
    result.setlogical(1);
    return result;
}

M<M<double>> cell_of(std::initializer_list<M<double>> values) {
    M<M<double>> result(0, 1, static_cast<int>(values.size()));
    std::ranges::copy(values, result.pr);
    return result;
}

M<double> as_full(const M<double>& x) {
    M<double> result = x;
    result.getfull();
    return result;
}

M<double> private_copy(const M<double>& x) {
    M<double> result;
    result.deepcopy(x.isc(), 0, x);
    return result;
}

Complex element_at(const M<double>& x, int position) {
    const int k = x.issparse() ? x.search(position) : position;
    return k < 0 ? 0 : stored_value(x, k);
}

// Without a branch for each element: x * 0 is a zero only for a finite x.
bool all_finite(const M<double>& x) {
    double zeros = 0;
    for (const double part : real_parts(x)) zeros += part * 0;
    for (const double part : imag_parts(x)) zeros += part * 0;
    return zeros == 0;
}

double first_value(const M<double>& x) { return x.size() == 0 ? x.r() : element_at(x, 0).real(); }

M<double> SparseBuilder::finish(const Shape& shape, bool complex) {
    if (!std::ranges::is_sorted(entries_, {}, &Entry::position))
        std::ranges::stable_sort(entries_, {}, &Entry::position);
    const int count = static_cast<int>(entries_.size());
    M<double> result = make_sparse(shape, count, complex);
    result.nnz = count;  // with equal positions there may be more entries than elements
    for (int k = 0; k < count; ++k) {
        result.ir[k] = entries_[k].position;
        store_value(result, k, entries_[k].value);
    }
    return result;
}

}  // namespace arraxis
