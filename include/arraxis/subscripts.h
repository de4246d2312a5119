// The proxies that a subscripted array gives: they convert to a value, or are assigned to.
#pragma once

#include <climits>
#include <optional>
#include <type_traits>

#include "arraxis/object.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

template <class T>
class Sr;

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

// a(x, y) with subscripts that are plain numbers.
template <class T>
class Sr {
public:
    Sr() { fatal_error("Sr called"); }
    explicit Sr(const M<T>& variable) : base(const_cast<M<T>*>(&variable)) {}
    Sr(const M<T>& array, double x) : Sr(array, 1, x, 1, 1, 1) {}
    Sr(const M<T>& array, double x, double y) : Sr(array, 2, x, y, 1, 1) {}
    Sr(const M<T>& array, double x, double y, double z) : Sr(array, 3, x, y, z, 1) {}
    Sr(const M<T>& array, double x, double y, double z, double w) : Sr(array, 4, x, y, z, w) {}
    Sr(const Sr&) = default;

    // Writes the element, growing the array as needed; an empty source deletes it.
    void operator=(const M<T>& source) {
        const bool one_real_element = source.nnz == 1 && !source.pi && !source.issparse();
        if (!one_real_element || !overwrite(*source.pr)) base->vwcopyn(*this, source);
    }
    void operator=(const Sr& source) { *this = M<T>(source); }
    void operator=(double x) requires std::is_same_v<T, double> {
        if (!overwrite(x)) base->vwcopyn(*this, x);
    }

    // The 0-based position that a subscript names. NaN counts as 0, and no array reaches the position INT_MAX.
    static int position_of(double subscript) {
        const double position = subscript - 1;
        if (position > -INT_MAX && position < INT_MAX) return static_cast<int>(position);
        return position > 0 ? INT_MAX : position < 0 ? -INT_MAX : -1;
    }

    // The 0-based linear position of the element when it lies inside a full array, else -1.
    int stored_position() const {
        if (nidx == 0 || base->issparse()) return -1;
        if (nidx == 1) return sub[0] >= 0 && sub[0] < base->nnz ? sub[0] : -1;
        int position = 0;
        for (int k = nidx - 1; k >= 0; --k) {
            if (sub[k] < 0 || sub[k] >= base->dims[k]) return -1;
            position = position * base->dims[k] + sub[k];
        }
        return position;
    }

    int nidx = 0;  // the number of subscripts; 0 stands for the whole variable
    M<T>* base = nullptr;
    int sub[4] = {};  // 0-based

private:
    Sr(const M<T>& array, int count, double x, double y, double z, double w)
        : nidx(count),
          base(const_cast<M<T>*>(&array)),
          sub{position_of(x), position_of(y), position_of(z), position_of(w)} {
        array.note_subscripted();
    }

    // Stores the element where that takes no new storage.
    bool overwrite(const T& element) const {
        const int position = stored_position();
        if (position < 0 || base->pi || base->dirty()) return false;
        base->pr[position] = element;
        return true;
    }
};

}  // namespace arraxis
#pragma GCC visibility pop
