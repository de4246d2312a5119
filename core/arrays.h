// Making values and reaching their elements: what nearly every function of the library needs.
#pragma once

#include <complex>
#include <initializer_list>
#include <span>
#include <vector>

#include "arraxis/constants.h"
#include "arraxis/value.h"
#include "core/shape.h"

inline namespace arraxis {

using Complex = std::complex<double>;

// A full array of undefined numbers, or of empty cells. A shape that comes from the caller's arguments must have
// passed error_too_large(), as too large a one ends the process here.
template <class T = double>
M<T> make_array(const Shape& shape, bool complex = false) {
    return M<T>(complex, 0, 0, max_dims, shape.dims);
}

// A sparse array with that many entries, whose positions and values the caller fills.
M<double> make_sparse(const Shape& shape, int entries, bool complex = false);

M<double> zero_array(const Shape& shape, bool complex = false);
M<double> filled_array(const Shape& shape, double value);
M<double> row_of(std::span<const double> values);
M<double> column_of(std::span<const double> values);
M<double> complex_scalar(Complex z);
M<double> logical_scalar(bool truth);

// A cell row of the values.
M<M<double>> cell_of(std::initializer_list<M<double>> values);

// The same value in full storage, under the same name. A full value is shared, not copied.
M<double> as_full(const M<double>& x);

// A full, unnamed copy that may be written.
M<double> private_copy(const M<double>& x);

// The same value without its name, and so no longer a marker.
template <class T>
M<T> unnamed(M<T> x) {
    x.setname(nullptr);
    return x;
}

// The same elements with other sizes of the same product, without a name.
template <class T>
M<T> reshaped(M<T> x, const Shape& shape) {
    x.reshape(max_dims, shape.dims);
    return unnamed(x);
}

// Makes the result text, or a mask, when the model is one.
inline void copy_class_flags(MObject& result, const MObject& model) {
    constexpr unsigned class_bits = str_bit | logical_bit;
    result.flags = (result.flags & ~class_bits) | (model.flags & class_bits);
}

// The stored parts: all elements of a full value, the entries of a sparse one. They may be written only in a value
// that the caller has just made. A real value has no imaginary parts, and a full one no positions.
inline std::span<double> real_parts(const M<double>& x) { return {x.pr, static_cast<std::size_t>(x.nnz)}; }
inline std::span<double> imag_parts(const M<double>& x) { return {x.pi, static_cast<std::size_t>(x.pi ? x.nnz : 0)}; }
inline std::span<int> stored_positions(const M<double>& x) {
    return {x.ir, static_cast<std::size_t>(x.ir ? x.nnz : 0)};
}
inline std::span<M<double>> cell_elements(const M<M<double>>& c) { return {c.pr, static_cast<std::size_t>(c.nnz)}; }

// Stored element k, counted from 0, and its 0-based linear position.
inline Complex stored_value(const M<double>& x, int k) { return {x.pr[k], x.pi ? x.pi[k] : 0}; }
inline int stored_position(const M<double>& x, int k) { return x.ir ? x.ir[k] : k; }

// Writes stored element k; a real value takes only the real part.
inline void store_value(const M<double>& x, int k, Complex z) {
    x.pr[k] = z.real();
    if (x.pi) x.pi[k] = z.imag();
}

// Whether no part of any stored element is infinite or NaN.
bool all_finite(const M<double>& x);

// The element at a 0-based linear position within the array, whatever the storage.
Complex element_at(const M<double>& x, int position);

// The real part of the first element, whatever the storage. An empty value is reported and ends the process.
double first_value(const M<double>& x);

// As first_value, for an argument that counts as omitted when it is empty.
inline double first_value_or(const M<double>& x, double omitted) { return x.size() == 0 ? omitted : first_value(x); }

// Whether the caller gave a variable for this output, rather than l_M.
inline bool is_wanted(const Mr<double>& output) { return !output.base->issamename(l_Mp); }

// Collects the entries of a sparse array whose number is not known in advance.
class SparseBuilder {
public:
    void add(int position, Complex value) { entries_.push_back({position, value}); }

    // The array of the entries, zeros included, in the order of their positions. Equal positions stay apart, in the
    // order in which they were added, until resparse() adds them up.
    M<double> finish(const Shape& shape, bool complex);

private:
    struct Entry {
        int position;
        Complex value;
    };
    std::vector<Entry> entries_;
};

}  // namespace arraxis
