// The array value: M<double> for numbers, text and masks, full or sparse; M<M<double>> for cell arrays.
#pragma once

#include <climits>
#include <cstddef>
#include <type_traits>

#include "arraxis/lists.h"
#include "arraxis/object.h"
#include "arraxis/subscripts.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The 0-based bounding box of the entries of a sparse value.
struct col_list_limits_t {
    int min_row = INT_MAX;
    int max_row = -1;
    int min_col = INT_MAX;
    int max_col = -1;
};

// An array of two to four dimensions, stored column by column. Copies share their elements until one of them is
// written through a subscript. A copy takes the name of its source; the target of an assignment keeps its own.
template <class T>
class M final : public MObject {
public:
    static constexpr bool is_cell = !std::is_same_v<T, double>;

    // The empty value. An empty full value is always 0-by-0.
    M();

    // A scalar, or a cell that holds one value (the empty cell for an empty value). A real scalar has no block: its
    // element lives in the object.
    M(T element) : MObject(nullptr, debug_scalar_bit) {
        if constexpr (is_cell) {
            hold(element);
        } else {
            become_number(element);
        }
    }

    // Arrays whose numbers are undefined: full; sparse with nzmax entries; of either kind and up to four dimensions.
    M(int iscomplex, int rows, int cols);
    M(int iscomplex, int nzmax, int rows, int cols);
    M(int iscomplex, int issparse, int nnz, int ndims, const int* dims);

    // A variable of the program. The name is not copied.
    M(const char* name, int rows, int cols);

    // A static value, left as it is until create() makes it an empty variable.
    M(global_M_t) {}
    void create(const char* name);

    // The elements that subscripts address, and the value of a list.
    [[gnu::always_inline]] M(const Sr<T>& element) : MObject(nullptr, 0) {
        if constexpr (!is_cell) {
            if (Sr<T>::plain(*element.base, element.nidx, element.sub) && !element.base->pi) [[likely]] {
                become_number(element.base->pr[Sr<T>::linear_position(*element.base, element.nidx, element.sub)]);
                flags = element.base->flags & (str_bit | logical_bit);
                return;
            }
        }
        read_any(element.base, element.nidx, element.sub[0], element.sub[1], element.sub[2], element.sub[3],
                 element.stored_position());
    }
    M(const Mr<T>& elements);
    M(const Mb<T>& list);
    M(const Mc<T>& list);

    // A subscript with array subscripts refers to them, and they may be temporaries of the statement that made it: one
    // kept in a variable, as by `auto col = x(c_p, i);`, is not read.
    M(Mr<T>& elements) = delete;

    // So is an element of a cell array by brace subscripts, `auto item = c.br(k);`.
    M(Ms<M<double>>& item) requires(!is_cell) = delete;

    M(const M& source) : MObject(source.name, source.flags & ~object_bits) { share(source); }

    M& operator=(const M& source) {
        if (this == &source) return *this;
        const bool real_scalar = source.nnz == 1 && !source.pi && !source.issparse();
        const unsigned scalar_bit = real_scalar ? flags & source.flags & debug_scalar_bit : 0;
        const unsigned bits = (flags & object_bits) | (source.flags & ~(object_bits | debug_scalar_bit)) | scalar_bit;
        if (holds_number() && source.holds_number()) {
            number_ = source.number_;
        } else {
            take_contents(source);
        }
        flags = bits;
        return *this;
    }

    // A node of an expression on subscripted elements, stored as one number where that takes no new storage. A
    // program's variables have storage of their own, and so that is asked about first.
    template <expression_node Node>
    requires(!is_cell && !std::is_lvalue_reference_v<Node>) [[gnu::always_inline]] M& operator=(Node&& node) {
        if (node.in_line()) [[likely]] {
            if (keeps_room_for_number()) [[likely]] {
                *pr = node.value();
                become_scalar_shape();
                flags = (flags & object_bits) | Node::flags;
                return *this;
            }
            if (holds_number()) {
                number_ = node.value();
                flags = (flags & object_bits) | Node::flags;
                return *this;
            }
        }
        return *this = std::move(node).in_general_by_parts();
    }

    // A cell array that is assigned a node holds its value, as it would hold the value of operators.
    template <expression_node Node>
    requires(is_cell && !std::is_lvalue_reference_v<Node>) M& operator=(Node&& node) {
        return *this = M(M<double>(std::move(node)));
    }

    ~M() {
        if (flags & registered_bit) unregister();
        if (block) {
            if (block->remove_owner()) name ? release_variable() : release();
        } else if (name && holds_number()) {
            release_variable();
        }
    }

    static void* operator new(std::size_t bytes);
    static void operator delete(void* object, std::size_t bytes);

    const char* classname() const override { return is_cell ? "cell_double" : "double"; }
    void display(int = 0) override;

    // Becomes a copy of source with storage of its own, complex and sparse as asked. A full source made sparse
    // stores every element.
    void deepcopy(int iscomplex, int issparse, const M& source);
    void deepcopy(int iscomplex, const M& source) { deepcopy(iscomplex, source.issparse(), source); }

    // Drops an imaginary part that is all zero, and returns whether one remains.
    int getreal() const;

    // Change the storage in place. getsparse(1) stores the zeros too.
    int getcomplex();
    int getfull();
    int getsparse(int all);

    // The sizes, and the number of elements.
    int rows() const { return dims[0]; }
    int cols() const { return dims[1]; }
    int size() const { return dims[0] * dims[1] * (ndims > 2 ? dims[2] * dims[3] : 1); }
    int size(int dim) const;
    int length() const;
    int getndims() const { return ndims; }
    const int* getdims() const { return dims; }

    // The first dimension with a size above 1, or 1.
    int nsingleton() const;

    // The only dimension with a size above 1; 0 when there are several, 2 when there is none.
    int vectordim() const;

    // Drops trailing dimensions of size 1.
    void collapse() {
        while (ndims > 2 && dims[ndims - 1] <= 1) --ndims;
    }

    // Gives the same elements other sizes.
    void reshape(int rows, int cols);
    void reshape(int ndims, const int* dims);

    // The flags. Setting one converts nothing.
    int isstr() const { return (flags & str_bit) != 0; }
    int issparse() const { return (flags & sparse_bit) != 0; }
    int islogical() const { return (flags & logical_bit) != 0; }
    void setstr(int on) { set_flag(str_bit, on); }
    void setsparse(int on) { set_flag(sparse_bit, on); }
    void setlogical(int on) { set_flag(logical_bit, on); }

    // Whether an imaginary part is stored, and whether the storage is shared.
    int isc() const { return pi != nullptr; }
    [[gnu::always_inline]] int dirty() const { return block && block->shared(); }

    // The stored real and imaginary parts, by 1-based subscripts that are not tested. Like r() and i() below, these
    // never make the storage private: what is written through them shows in every copy that shares the storage, which
    // a real scalar never does.
    T* addr() const { return pr; }
    T* addr(int k) const { return pr + (k - 1); }
    T* addr(int row, int col) const { return pr + offset(row, col, 1); }
    T* addi() const { return pi; }
    T* addi(int k) const { return pi ? pi + (k - 1) : nullptr; }
    T* addi(int row, int col) const { return pi ? pi + offset(row, col, 1) : nullptr; }

    // Stored element k, or zero when there is none.
    T operator[](int k) const { return k >= 1 && k <= nnz ? pr[k - 1] : T(); }

    // The stored real and imaginary parts, by 1-based subscripts; one out of range ends the process.
    T& r() const { return tested(pr, 'r'); }
    T& r(double k) const { return tested(pr, 'r', k); }
    T& r(double row, double col) const { return tested(pr, 'r', row, col); }
    T& r(double row, double col, double page) const { return tested(pr, 'r', row, col, page); }
    T& i() const { return tested(pi, 'i'); }
    T& i(double k) const { return tested(pi, 'i', k); }
    T& i(double row, double col) const { return tested(pi, 'i', row, col); }
    T& i(double row, double col, double page) const { return tested(pi, 'i', row, col, page); }

    // Subscripts in parentheses: a(x, y).
    [[gnu::always_inline]] Sr<T> operator()(double x) const { return {*this, x}; }
    [[gnu::always_inline]] Sr<T> operator()(double x, double y) const { return {*this, x, y}; }
    [[gnu::always_inline]] Sr<T> operator()(double x, double y, double z) const { return {*this, x, y, z}; }
    [[gnu::always_inline]] Sr<T> operator()(double x, double y, double z, double w) const {
        return {*this, x, y, z, w};
    }
    template <whole_subscript... Whole>
    requires(sizeof...(Whole) >= 1 && sizeof...(Whole) <= 4) [[gnu::always_inline]] Sr<T> operator()(
        Whole... subscripts) const {
        return Sr<T>(*this, subscripts...);
    }

    using Subscript = const M<double>&;
    Mr<T> operator()(Subscript x) const { return {*this, x}; }
    Mr<T> operator()(Subscript x, Subscript y) const { return {*this, x, y}; }
    Mr<T> operator()(Subscript x, Subscript y, Subscript z) const { return {*this, x, y, z}; }
    Mr<T> operator()(Subscript x, Subscript y, Subscript z, Subscript w) const { return {*this, x, y, z, w}; }

    // Subscripts in braces: c{x, y}.
    Ms<T> br(Subscript x) const { return {*this, x}; }
    Ms<T> br(Subscript x, Subscript y) const { return {*this, x, y}; }
    Ms<T> br(Subscript x, Subscript y, Subscript z) const { return {*this, x, y, z}; }
    Ms<T> br(Subscript x, Subscript y, Subscript z, Subscript w) const { return {*this, x, y, z, w}; }

    // The assignments behind the proxies: on full matrices, in general, and deletion in general.
    void vwcopy(const M& source, Subscript positions);
    void vwcopy(const M& source, Subscript row_positions, Subscript col_positions);
    void vwcopyn(const Mr<T>& target, M source);
    void vwcopyn(const Sr<T>& target, M source);
    void vwcopy0(const Mr<T>& target);

    // Called where a proxy is read or written in general: a subscripted variable does not count as a scalar.
    void note_subscripted() const {
        if (flags & debug_scalar_bit) flags &= ~debug_scalar_bit;
    }

    // The entries of a sparse value: their number, parts and ascending 0-based linear positions.
    int& getnnz() const { return nnz; }
    T* spaddr() const;
    T* spaddi() const;
    int* getindex() const;

    // Reports that the member `what` was applied to a full value.
    void verify_sparse(const char* what) const;

    // The index of the entry at a 0-based linear position, or -1.
    int search(int position) const;

    // Writes the first n elements, zeros included; im may be null.
    void unsparse(int n, double* re, double* im) const;

    // Adds zero entries at position 0, for the caller to fill, until there are n.
    void extend_nnz(int n);

    // Orders the entries by position; then drops zeros and adds up entries of equal position.
    void sort();
    void resparse();

    // The compressed-column form: column starts and row indices, in arrays that the caller must free(); null after
    // "Out of memory!" when the error hook returns.
    int* Jc(col_list_limits_t& limits) const;
    int* Jc() const;
    int* Ir() const;

    // Sets the positions of the entries from the compressed-column form.
    void IrJc(const int* row_indices, const int* column_starts);

    int ndims;
    int dims[4];      // sizes past ndims are 1, but all four are 0 in an empty full value
    int capacity;     // the elements that the storage has room for
    mutable int nnz;  // the elements that are stored
    data_block_t* block;
    T* pr;          // real parts
    mutable T* pi;  // imaginary parts, null for a real value
    int* ir;        // the positions of the entries, null for a full value

    // For the library's own use: a full array with room to grow in place.
    static M with_room(int iscomplex, int ndims, const int* dims, int room);

private:
    // These flags belong to the object and do not travel with its value.
    static constexpr unsigned object_bits = ive_keep_bit | registered_bit;

    struct unallocated_t {};
    M(unallocated_t, unsigned bits) : MObject(nullptr, bits), block(nullptr) {}

    // A real scalar without a block keeps its element here, and each copy has its own.
    struct no_number_t {};
    [[no_unique_address]] std::conditional_t<is_cell, no_number_t, double> number_;

    [[gnu::always_inline]] bool holds_number() const {
        if constexpr (is_cell) {
            return false;
        } else {
            return pr == &number_;
        }
    }

    void become_number(double element) requires(!is_cell) {
        number_ = element;
        become_scalar_shape();
        capacity = 1;
        block = nullptr;
        pr = &number_;
        pi = nullptr;
        ir = nullptr;
    }

    [[gnu::always_inline]] void become_scalar_shape() {
        ndims = 2;
        for (int k = 0; k < 4; ++k) dims[k] = 1;
        nnz = 1;
    }

    // A small full real block of this object's alone takes a scalar in place, and keeps a variable in its storage.
    [[gnu::always_inline]] bool keeps_room_for_number() const {
        constexpr int small_capacity = 16;
        return block && capacity >= 1 && capacity <= small_capacity && !pi && !ir && !block->shared();
    }

    void copy_fields(const M& source) {
        ndims = source.ndims;
        for (int k = 0; k < 4; ++k) dims[k] = source.dims[k];
        capacity = source.capacity;
        nnz = source.nnz;
        block = source.block;
        pr = source.pr;
        if constexpr (!is_cell) {
            if (source.holds_number()) {
                number_ = source.number_;
                pr = &number_;
            }
        }
        pi = source.pi;
        ir = source.ir;
    }

    void hold(T element) requires is_cell;

    // Gives up the contents for those of the source; the flags are the caller's. A number goes into a small block of
    // this object's own, which keeps a variable in its storage.
    void take_contents(const M& source) {
        if (source.holds_number() && keeps_room_for_number()) {
            *pr = *source.pr;
            become_scalar_shape();
            return;
        }
        if (source.block) source.block->add_owner();
        if (block && block->remove_owner()) release();
        copy_fields(source);
    }

    // Becomes a copy of the source's contents, as an object that has none yet; the flags are the caller's.
    void share(const M& source) {
        if (source.block) source.block->add_owner();
        copy_fields(source);
    }

    void set_flag(unsigned bit, int on) { flags = on ? flags | bit : flags & ~bit; }
    void set_sizes(int count, const int* sizes);
    void allocate(bool complex, int stored, int room);
    std::size_t allocate_nothing(int slot_bytes);
    void release();
    void release_variable();
    void register_variable();
    void unregister();

    static M read_tested(const Sr<T>& element);

    // Becomes the element that a proxy, given by its parts, addresses at its stored position or -1, whatever the array.
    [[gnu::noinline]] void read_any(M* array, int count, int x, int y, int z, int w, int position) {
        array->note_subscripted();
        const M& value = position >= 0 ? array->stored_complex_element(position)
                                       : read_tested(Sr<T>::from_parts(array, count, x, y, z, w));
        name = value.name;
        flags = value.flags & ~object_bits;
        share(value);
    }

    // The element at a 0-based position of a full array, as a 1-by-1 value of the same class.
    M stored_element(int position) const {
        if constexpr (!is_cell) {
            if (!pi) {
                M result(pr[position]);
                result.flags = flags & (str_bit | logical_bit);
                return result;
            }
        }
        return stored_complex_element(position);
    }
    M stored_complex_element(int position) const;

    int offset(int row, int col, int page) const { return ((page - 1) * dims[1] + col - 1) * dims[0] + row - 1; }
    static bool within(double subscript, int size) { return subscript >= 1 && subscript <= size; }

    // A sparse value has no slot for most subscripts; those read as zero.
    T& stored(T* parts, int index) const { return index < nnz ? parts[index] : absent_element(); }
    static T& absent_element();

    T& tested(T* parts, char member) const {
        if (!parts || size() == 0) out_of_range(member, 0, 0);
        return stored(parts, 0);
    }
    T& tested(T* parts, char member, double k) const {
        if (!parts || !within(k, size())) out_of_range(member, 1, k);
        return stored(parts, static_cast<int>(k) - 1);
    }
    T& tested(T* parts, char member, double row, double col) const {
        if (!parts || !within(row, dims[0]) || !within(col, dims[1])) out_of_range(member, 2, 0);
        return stored(parts, offset(static_cast<int>(row), static_cast<int>(col), 1));
    }
    T& tested(T* parts, char member, double row, double col, double page) const {
        if (!parts || !within(row, dims[0]) || !within(col, dims[1]) || !within(page, dims[2])) {
            out_of_range(member, 3, 0);
        }
        return stored(parts, offset(static_cast<int>(row), static_cast<int>(col), static_cast<int>(page)));
    }
    [[noreturn]] void out_of_range(char member, int subscripts, double k) const;
};

}  // namespace arraxis
#pragma GCC visibility pop
