// Bracket and brace lists: [a, b; c] is (BR(a), b, semi, c), and {a, b; c} is (CL(a), b, semi, c).
#pragma once

#include <type_traits>

#include "arraxis/object.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The items of a list. It refers to them, and so must not outlive the expression that made it.
template <class Item>
class item_list_t {
public:
    explicit item_list_t(const Item& first) { append(first); }
    item_list_t(const item_list_t& other) : item_list_t() {
        for (const Item* item : other) append(*item);
    }
    item_list_t& operator=(const item_list_t&) = delete;
    ~item_list_t() {
        if (items != items_inline) release();
    }

    const Item* const* begin() const { return items; }
    const Item* const* end() const { return items + last + 1; }

    // The built-in comma would take an item that does not convert, and silently drop the list so far.
    template <class Other>
    friend void operator,(const item_list_t&, const Other&) requires(!std::is_convertible_v<Other, Item>) = delete;

    const Item* items_inline[16];
    const Item** items = items_inline;
    int capacity = 16;
    int last = -1;

protected:
    item_list_t() {}

    void append(const Item& item) {
        if (last + 1 == capacity) grow();
        items[++last] = &item;
    }

private:
    void grow();
    void release();
};

// A bracket list, which converts to the concatenation of its items.
template <class T>
class Mb : public item_list_t<M<T>> {
public:
    using item_list_t<M<T>>::item_list_t;
    Mb() { fatal_error("Mb called"); }
    Mb(const Mb&) = default;

    Mb& operator,(const M<T>& item) {
        this->append(item);
        return *this;
    }

private:
    void operator=(const Mb&) { fatal_error("Mb=Mb called"); }
};

// A brace list, which converts to the cell array of its items.
template <class T>
class Mc : public item_list_t<M<double>> {
public:
    using item_list_t::item_list_t;
    Mc() { fatal_error("Mc called"); }
    Mc(const Mc&) = default;

    Mc& operator,(const M<double>& item) {
        append(item);
        return *this;
    }

private:
    void operator=(const Mc&) { fatal_error("Mc=Mc called"); }
};

// Starts a bracket list of numeric arrays, or of cell arrays.
inline Mb<double> BR(const M<double>& a) { return Mb<double>(a); }
inline Mb<M<double>> BR(const M<M<double>>& a) { return Mb<M<double>>(a); }

// Starts a brace list.
inline Mc<M<double>> CL(const M<double>& a) { return Mc<M<double>>(a); }

}  // namespace arraxis
#pragma GCC visibility pop
