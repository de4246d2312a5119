// The proxies that a subscripted array gives: they convert to a value, or are assigned to.
#pragma once

#include <climits>
#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

#include "arraxis/object.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

template <class T>
class Sr;

// Whether a type is a node of an expression on subscripted elements (expressions.h), which a statement evaluates
// once, where it stores the result.
template <class T>
inline constexpr bool is_expression_node = false;
template <class T>
concept expression_node = is_expression_node<std::remove_cvref_t<T>>;

// An array with up to four subscripts that are arrays themselves. It refers to them all, and so must not outlive the
// expression that made it.
template <class T>
class subscripted_t {
public:
    subscripted_t(const M<T>& array, const M<double>& i) : subscripted_t(array, 1, &i) {}
    subscripted_t(const M<T>& array, const M<double>& i, const M<double>& j) : subscripted_t(array, 2, &i, &j) {}
    subscripted_t(const M<T>& array, const M<double>& i, const M<double>& j, const M<double>& k)
        : subscripted_t(array, 3, &i, &j, &k) {}
    subscripted_t(const M<T>& array, const M<double>& i, const M<double>& j, const M<double>& k, const M<double>& l)
        : subscripted_t(array, 4, &i, &j, &k, &l) {}

    int nidx = 0;  // the number of subscripts; 0 stands for the whole variable
    M<T>* base = nullptr;
    const M<double>* idx[4] = {};

protected:
    subscripted_t() = default;
    explicit subscripted_t(const M<T>* array) : base(const_cast<M<T>*>(array)) {}

private:
    template <class... Pointers>
    subscripted_t(const M<T>& array, int count, Pointers... subscripts)
        : nidx(count), base(const_cast<M<T>*>(&array)), idx{subscripts...} {
        array.note_subscripted();
    }
};

// a(i, j) with array subscripts, or a whole variable that receives an output.
template <class T>
class Mr : public subscripted_t<T> {
public:
    using subscripted_t<T>::subscripted_t;
    Mr() { fatal_error("Mr called"); }
    Mr(const M<T>& variable) : subscripted_t<T>(&variable) { variable.note_subscripted(); }
    Mr(const Mr&) = default;

    // a(x, y) as an output. The default argument keeps the subscripts until the end of the caller's expression.
    template <class Subscript = M<double>>
    Mr(const Sr<T>& element, std::optional<Subscript> (&&subscripts)[4] = {}) : subscripted_t<T>(element.base) {
        element.base->note_subscripted();
        this->nidx = element.nidx;
        for (int k = 0; k < element.nidx; ++k) this->idx[k] = &subscripts[k].emplace(element.sub[k] + 1.0);
    }

    // Writes the addressed elements, growing the array as needed; an empty source deletes them.
    void operator=(const M<T>& source);
    void operator=(const Mr& source) { *this = M<T>(source); }
    void operator=(const Sr<T>& source) { *this = M<T>(source); }
};

// c{i, j}: one element itself, rather than an array that holds it.
template <class T>
class Ms : public subscripted_t<T> {
public:
    using subscripted_t<T>::subscripted_t;
    Ms() { fatal_error("Ms called"); }
    explicit Ms(const M<T>& variable) : subscripted_t<T>(&variable) {}
    Ms(const Ms&) = default;

    // Reads the element; a subscript out of range ends the process.
    operator T() const;

    // Writes the element, growing the array as needed.
    void operator=(T element);
    void operator=(const Ms& source) {
        if (this != &source) *this = source.operator T();
    }
};

// The integer types that subscript as the numbers they hold, with no detour through double; truth values and characters
// take that detour.
template <class T>
concept whole_subscript =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

// a(x, y) with subscripts that are plain numbers.
template <class T>
class Sr {
public:
    Sr() { fatal_error("Sr called"); }
    explicit Sr(const M<T>& variable) : base(const_cast<M<T>*>(&variable)) {}
    [[gnu::always_inline]] Sr(const M<T>& array, double x) : Sr(array, 1, x, 1, 1, 1) {}
    [[gnu::always_inline]] Sr(const M<T>& array, double x, double y) : Sr(array, 2, x, y, 1, 1) {}
    [[gnu::always_inline]] Sr(const M<T>& array, double x, double y, double z) : Sr(array, 3, x, y, z, 1) {}
    [[gnu::always_inline]] Sr(const M<T>& array, double x, double y, double z, double w) : Sr(array, 4, x, y, z, w) {}
    template <whole_subscript... Whole>
    requires(sizeof...(Whole) >= 1 && sizeof...(Whole) <= 4)
        [[gnu::always_inline]] Sr(const M<T>& array, Whole... subscripts)
        : nidx(sizeof...(Whole)), base(const_cast<M<T>*>(&array)), sub{whole_position_of(subscripts)...} {}
    Sr(const Sr&) = default;

    // Writes the element, growing the array as needed; an empty source deletes it.
    void operator=(const M<T>& source) {
        const bool in_place = !scalar_so_far(*base) && is_single_element_for(source, *base) &&
                              write_element_in_place(*base, nidx, sub, *source.pr, source.pi);
        if (!in_place) assign_in_general(base, nidx, sub[0], sub[1], sub[2], sub[3], source);
    }
    void operator=(const Sr& source) { *this = M<T>(source); }
    void operator=(double x) requires std::is_same_v<T, double> {
        if (scalar_so_far(*base) || !write_element_in_place(*base, nidx, sub, x, nullptr)) {
            assign_in_general(base, nidx, sub[0], sub[1], sub[2], sub[3], M<T>(x));
        }
    }
    template <expression_node Node>
    requires(std::is_same_v<T, double> && !std::is_lvalue_reference_v<Node>) [[gnu::always_inline]] void operator=(
        Node&& node) {
        const auto result = node.in_line();
        if (!result.ok || scalar_so_far(*base) || !write_element_in_place(*base, nidx, sub, result.value, nullptr))
            [[unlikely]] {
            Node::store_in_general(*this, std::move(node));
        }
    }

    // The proxy from its parts. The cold paths take proxies so, by value, and so no proxy needs a place in memory on
    // the way to them.
    static Sr from_parts(M<T>* array, int count, int x, int y, int z, int w) {
        Sr element(*array);
        element.nidx = count;
        element.sub[0] = x;
        element.sub[1] = y;
        element.sub[2] = z;
        element.sub[3] = w;
        return element;
    }

    // Whether the array has only ever been used as a real scalar: subscripting it ends that, which the paths that
    // read or write one element leave to the general ones, so that no statement pays for it.
    static bool scalar_so_far(const M<T>& array) { return array.flags & debug_scalar_bit; }

    // The 0-based position that a subscript names. NaN counts as 0, and no array reaches the position INT_MAX.
    [[gnu::always_inline]] static int position_of(double subscript) {
        const double position = subscript - 1;
        if (position > -INT_MAX && position < INT_MAX) return static_cast<int>(position);
        return position > 0 ? INT_MAX : position < 0 ? -INT_MAX : -1;
    }

    // The same for a whole number, without a detour through double.
    template <whole_subscript Whole>
    [[gnu::always_inline]] static int whole_position_of(Whole subscript) {
        if (std::cmp_greater(subscript, INT_MAX)) return INT_MAX;
        if (std::cmp_less_equal(subscript, 1 - INT_MAX)) return -INT_MAX;
        return static_cast<int>(subscript) - 1;
    }

    // The 0-based linear position of the element when it lies inside a full array, else -1.
    int stored_position() const { return element_position(*base, nidx, sub); }

    // The one path for reading and writing a single element, which subscripts that are 1-by-1 values take too.

    // The 0-based linear position of the element that `count` 0-based subscripts name, when a full array stores it;
    // else -1.
    [[gnu::always_inline]] static int element_position(const M<T>& array, int count, const int* sub) {
        if (count == 0 || array.issparse()) return -1;
        if (count == 1) return sub[0] >= 0 && sub[0] < array.nnz ? sub[0] : -1;
        int position = 0;
        for (int k = count - 1; k >= 0; --k) {
            if (sub[k] < 0 || sub[k] >= array.dims[k]) return -1;
            position = position * array.dims[k] + sub[k];
        }
        return position;
    }

    // Grows a full real vector of its own, or the empty array, to end at the 0-based position of a single subscript, as
    // assignment grows it, when its storage has room; the new elements before that position are zeros.
    static bool grow_in_place(M<T>& array, int count, const int* sub) {
        if constexpr (M<T>::is_cell) {
            return false;
        } else {
            const int position = count == 1 ? sub[0] : -1;
            if (position < array.nnz || position >= array.capacity || !array.block || array.ndims != 2) return false;
            if (array.issparse() || array.pi || (array.rows() > 1 && array.cols() > 1)) return false;
            for (int k = array.nnz; k < position; ++k) array.pr[k] = 0;
            array.nnz = position + 1;
            const bool column = array.rows() > 1;
            array.dims[0] = column ? array.nnz : 1;
            array.dims[1] = column ? 1 : array.nnz;
            array.dims[2] = array.dims[3] = 1;
            return true;
        }
    }

    // Writes one element where that takes no new storage, in an array whose storage is its own: inside a full array, or
    // just past the end of a vector with room. An absent imaginary part is zero. Gives false, having changed nothing,
    // when assignment in general must do the work.
    [[gnu::always_inline]] static bool write_element_in_place(M<T>& array, int count, const int* sub, const T& re,
                                                              const std::type_identity_t<T>* im) {
        if (array.dirty() || (im && !array.pi)) return false;
        int position = element_position(array, count, sub);
        if (position < 0 && grow_in_place(array, count, sub)) position = sub[0];
        if (position < 0) return false;
        array.pr[position] = re;
        if (array.pi) array.pi[position] = im ? *im : T();
        return true;
    }

    // Whether a source can be written as one element: a 1-by-1 full value, real unless the target is complex.
    static bool is_single_element_for(const M<T>& source, const M<T>& target) {
        return source.nnz == 1 && !source.issparse() && (target.pi || !source.pi);
    }

    int nidx = 0;  // the number of subscripts; 0 stands for the whole variable
    M<T>* base = nullptr;
    int sub[4] = {};  // 0-based

private:
    [[gnu::noinline, gnu::cold]] static void assign_in_general(M<T>* array, int count, int x, int y, int z, int w,
                                                               const M<T>& source) {
        array->note_subscripted();
        array->vwcopyn(from_parts(array, count, x, y, z, w), source);
    }

    [[gnu::always_inline]] Sr(const M<T>& array, int count, double x, double y, double z, double w)
        : nidx(count),
          base(const_cast<M<T>*>(&array)),
          sub{position_of(x), position_of(y), position_of(z), position_of(w)} {}
};

}  // namespace arraxis
#pragma GCC visibility pop
