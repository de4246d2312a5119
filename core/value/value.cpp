// The storage of values: constructors, release, private copies and shapes.

#include "arraxis/value.h"

#include <algorithm>
#include <memory>

#include "arraxis/conversions.h"
#include "arraxis/display.h"
#include "arraxis/predicates.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"

inline namespace arraxis {
namespace {

// A numeric array can take a few more elements without moving.
template <class T>
constexpr int spare_slots = M<T>::is_cell ? 0 : 6;

// Even an empty cell array has an element for addr() to point at.
template <class T>
std::size_t slot_count(int capacity) {
    return static_cast<std::size_t>(capacity) + M<T>::is_cell;
}

// The number of elements of a matrix with elements whose further sizes are 1, and 0 for other sizes: most results
// have such sizes, and they need none of the general shape work.
[[gnu::always_inline]] inline int matrix_elements(int count, const int* sizes) {
    if (count < 2 || count > max_dims || (count > 2 && sizes[2] != 1) || (count > 3 && sizes[3] != 1)) return 0;
    int elements = 0;
    if (sizes[0] < 1 || sizes[1] < 1 || __builtin_mul_overflow(sizes[0], sizes[1], &elements)) return 0;
    return elements;
}

}  // namespace

// Only a sparse matrix can be empty with a size that is not 0. Too many elements are refused as a block would be, and
// give the empty x_M that allocate_nothing() describes.
template <class T>
inline void M<T>::set_sizes(int count, const int* sizes) {
    const Shape shape = Shape::from_sizes(count, sizes);
    if (shape.count() > INT_MAX) [[unlikely]] {
        refuse_block();
        name = x_Mp;
        return set_sizes(2, Shape(0, 0).dims);
    }
    ndims = shape.ndims();
    std::copy_n(shape.dims, max_dims, dims);
    if (shape.count() > 0) return;
    if (!issparse() || ndims > 2) dims[0] = dims[1] = 0;
    ndims = 2;
    dims[2] = dims[3] = dims[0] > 0;
}

// One block holds the real parts, the imaginary parts, the trailer and the positions, in that order.
template <class T>
[[gnu::always_inline]] inline void M<T>::allocate(bool complex, int stored, int room) {
    const int planes = complex && !is_cell ? 2 : 1;
    const int slot_bytes = planes * sizeof(T) + (issparse() ? sizeof(int) : 0);
    nnz = stored;
    capacity = std::max(room, std::min(room, INT_MAX - spare_slots<T>) + spare_slots<T>);
    std::size_t slots = slot_count<T>(capacity);
    pr = static_cast<T*>(chunk_alloc(slots * slot_bytes + sizeof(data_block_t)));
    if (!pr) [[unlikely]]
        slots = allocate_nothing(slot_bytes);
    pi = planes == 2 ? pr + slots : nullptr;
    if constexpr (is_cell) std::uninitialized_default_construct_n(pr, slots);
    block = ::new (static_cast<void*>(pr + planes * slots)) data_block_t{1, slot_bytes};
    ir = issparse() ? reinterpret_cast<int*>(block + 1) : nullptr;
}

// When the heap has refused a block outside unwinding_refusals() and the error hook has returned, the value becomes an
// empty x_M: loops over its own sizes do nothing, and failed() tells the program. Without even the few bytes of that,
// nothing can go on.
template <class T>
[[gnu::cold, gnu::noinline]] std::size_t M<T>::allocate_nothing(int slot_bytes) {
    name = x_Mp;
    ndims = 2;
    std::fill_n(dims, max_dims, 0);
    nnz = 0;
    capacity = spare_slots<T>;
    const std::size_t slots = slot_count<T>(capacity);
    pr = static_cast<T*>(chunk_alloc(slots * slot_bytes + sizeof(data_block_t)));
    if (!pr) exit_after_error();
    return slots;
}

template <class T>
void M<T>::release() {
    const std::size_t slots = slot_count<T>(capacity);
    std::destroy_n(pr, slots);
    chunk_free(pr, slots * block->slot_bytes + sizeof(data_block_t));
}

template <class T>
void M<T>::release_variable() {
    if (block) release();
    if ((flags & debug_scalar_bit) && nnz == 1 && (qv_default_error_flags & error_debug_bit)) {
        debug("s");
        debug(name);
    }
}

template <class T>
M<T>::M() : MObject(nullptr, 0), ndims(2), dims{} {
    allocate(false, 0, 0);
}

template <class T>
void M<T>::hold(T element) requires is_cell {
    ndims = 2;
    std::fill_n(dims, max_dims, 1);
    if (element.issamename(semip)) name = semip;
    if (name || element.size() == 0) {
        flags = 0;
        std::fill_n(dims, max_dims, 0);
        allocate(false, 0, 0);
        return;
    }
    allocate(false, 1, 1);
    *pr = element;
}

template <class T>
M<T>::M(int iscomplex, int rows, int cols) : MObject(nullptr, rows == 1 && cols == 1 ? debug_scalar_bit : 0u) {
    set_sizes(2, Shape(rows, cols).dims);
    allocate(iscomplex, size(), size());
}

template <class T>
M<T>::M(int iscomplex, int nzmax, int rows, int cols)
    : M(iscomplex, 1, nzmax, 2, (rows > 0 && cols > 0 ? Shape(rows, cols) : Shape(0, 0)).dims) {
    if (issparse() && size() > 0) nnz = std::max(nzmax, 0);
}

template <class T>
M<T>::M(int iscomplex, int sparse, int entries, int count, const int* sizes)
    : MObject(nullptr, sparse && !is_cell ? sparse_bit : 0u) {
    if (const int elements = sparse ? 0 : matrix_elements(count, sizes)) [[likely]] {
        ndims = 2;
        dims[0] = sizes[0];
        dims[1] = sizes[1];
        dims[2] = dims[3] = 1;
        // Apart, so that each is laid out for its own kind.
        iscomplex ? allocate(true, elements, elements) : allocate(false, elements, elements);
        return;
    }
    if (sparse && is_cell) report("no sparse cells");
    while (count > 2 && sizes[count - 1] == 1) --count;
    if (count > max_dims) report(too_many_dimensions);
    count > max_dims ? set_sizes(2, Shape(0, 0).dims) : set_sizes(count, sizes);
    const int room = issparse() ? std::max(entries, 0) : size();
    allocate(iscomplex, std::min(room, size()), room);
}

template <class T>
M<T>::M(const char* variable, int rows, int cols) : M(0, rows, cols) {
    name = variable;
    flags = debug_scalar_bit;
    if (name) register_variable();
}

template <class T>
M<T> M<T>::with_room(int iscomplex, int count, const int* sizes, int room) {
    M result(unallocated_t(), 0);
    result.set_sizes(count, sizes);
    result.allocate(iscomplex, result.size(), std::max(room, result.size()));
    return result;
}

template <class T>
void M<T>::create(const char* variable) {
    flags = 0;
    block = nullptr;
    *this = M();
    name = variable;
}

template <class T>
M<T> M<T>::stored_complex_element(int position) const {
    M result(unallocated_t(), flags & (str_bit | logical_bit));
    result.ndims = 2;
    std::fill_n(result.dims, max_dims, 1);
    result.allocate(isc(), 1, 1);
    *result.pr = pr[position];
    if (result.pi) *result.pi = pi[position];
    return result;
}

template <class T>
void* M<T>::operator new(std::size_t bytes) {
    return chunk_alloc_or_exit(bytes);
}

template <class T>
void M<T>::operator delete(void* object, std::size_t bytes) {
    if (object) chunk_free(object, bytes);
}

template <class T>
void M<T>::display(int) {
    disp_all(*this);
}

template <class T>
void M<T>::deepcopy(int iscomplex, int sparse, const M& source) {
    M copy(iscomplex, sparse && !is_cell, source.nnz, source.ndims, source.dims);
    if (copy.issamename(x_Mp)) [[unlikely]] {  // refused in the program's own code: nothing to copy into
        *this = copy;
        return;
    }
    copy.flags |= source.flags & (str_bit | logical_bit | debug_scalar_bit);
    if constexpr (is_cell) {
        std::copy_n(source.pr, source.nnz, copy.pr);
    } else if (source.issparse() && !sparse) {
        source.unsparse(copy.nnz, copy.pr, copy.pi);
    } else {
        copy.nnz = source.nnz;
        std::copy_n(source.pr, source.nnz, copy.pr);
        if (copy.pi) source.pi ? std::copy_n(source.pi, source.nnz, copy.pi) : std::fill_n(copy.pi, source.nnz, 0.0);
        for (int k = 0; sparse && k < source.nnz; ++k) copy.ir[k] = stored_position(source, k);
    }
    *this = copy;
}

template <class T>
int M<T>::getreal() const {
    if constexpr (!is_cell) {
        if (pi && !iscomplex(pi, nnz)) pi = nullptr;
    }
    return isc();
}

template <class T>
int M<T>::getcomplex() {
    if (!pi) deepcopy(1, *this);
    return isc();
}

template <class T>
int M<T>::getfull() {
    if constexpr (!is_cell) {
        if (issparse()) *this = full(*this);
    }
    return 1;
}

template <class T>
int M<T>::getsparse([[maybe_unused]] int all) {
    if constexpr (!is_cell) {
        if (issparse()) return 1;
        all ? deepcopy(isc(), 1, *this) : void(*this = sparse(*this));
    }
    return 1;
}

template <class T>
int M<T>::size(int dim) const {
    if (dim >= 1 && dim <= max_dims) return dims[dim - 1];
    report("%s.size(dim): no such dimension", *this);
    return 0;
}

template <class T>
int M<T>::length() const {
    return size() == 0 ? 0 : std::ranges::max(dims);
}

template <class T>
int M<T>::nsingleton() const {
    for (int dim = 0; dim < max_dims; ++dim) {
        if (dims[dim] > 1) return dim + 1;
    }
    return 1;
}

template <class T>
int M<T>::vectordim() const {
    const auto long_dimensions = std::ranges::count_if(dims, [](int size) { return size > 1; });
    return long_dimensions == 0 ? 2 : long_dimensions == 1 ? nsingleton() : 0;
}

template <class T>
void M<T>::reshape(int rows, int cols) {
    reshape(2, Shape(rows, cols).dims);
}

template <class T>
void M<T>::reshape(int count, const int* sizes) {
    if (count > max_dims) return report(too_many_dimensions);
    const bool negative = std::any_of(sizes, sizes + std::max(count, 0), [](int size) { return size < 0; });
    if (negative || Shape::from_sizes(count, sizes).count() != size()) return report(wrong_size);
    size() == 0 ? set_sizes(2, Shape(0, 0).dims) : set_sizes(count, sizes);
}

template <class T>
T& M<T>::absent_element() {
    thread_local T zero;
    return zero = T();
}

template <class T>
void M<T>::out_of_range(char member, int subscripts, double k) const {
    const std::string part(1, member);
    switch (subscripts) {
        case 0: report_and_exit("%s.%s(): matrix is empty", *this, part);
        case 1: report_and_exit("%s.%s(%s): idx out of matrix", *this, part, trunc_int_sat(k));
        case 2: report_and_exit("%s.%s(row,col): row or col out of matrix", *this, part);
        default: report_and_exit("%s.%s(row,col,depth): row or col out of matrix", *this, part);
    }
}

// This instantiates the members that are defined above and in the header; other files instantiate their own.
template class M<double>;
template class M<M<double>>;

}  // namespace arraxis
