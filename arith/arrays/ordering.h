// Stable ordering by integer keys, and the keys of numbers: the one sort behind sorting, sets and sparse arrays.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "core/arrays.h"
#include "core/scratch.h"

inline namespace arraxis {

using SortKey = std::uint64_t;

// Keys order as their numbers do. Both zeros have one key, and every NaN has the largest.
inline SortKey key_of(double x) {
    constexpr SortKey sign_bit = SortKey{1} << 63;
    const auto bits = std::bit_cast<SortKey>(x + 0.0);
    return std::isnan(x) ? UINT64_MAX : bits & sign_bit ? ~bits : bits | sign_bit;
}

// A complex number is ordered by its modulus, then its angle. Rounding can make both agree for numbers that differ,
// which the two parts then tell apart. All four keys of a number with a NaN part are that of NaN.
enum ComplexKey { modulus_key, angle_key, real_key, imaginary_key };
SortKey key_of(Complex z, int which);

// How many of those keys sorting uses, and how many it takes to bring equal numbers together.
inline constexpr int sorting_keys = angle_key + 1, grouping_keys = imaginary_key + 1;

// The items 0 to count - 1, in an order.
class Ordering {
public:
    struct Item {
        SortKey key;  // the last one that was needed to place it
        int index;
        bool tied;  // with the item before, in every key
    };

    explicit Ordering(int count) : items_(count), spare_(count) {}

    // Orders by key(index, 0), ties by key(index, 1) and so on, and what is still tied by index.
    template <class Key>
    void sort(std::int64_t key_count, Key key) {
        for (int k = 0; k < size(); ++k) items_[k] = {0, k, k > 0};
        bool has_ties = true;
        for (std::int64_t level = 0; level < key_count && has_ties; ++level) {
            has_ties = false;
            for_each_run([&](std::span<Item> run) {
                if (run.size() == 1 && level > 0) return;
                for (Item& item : run) item.key = key(item.index, level);
                has_ties |= sort_run(run);
            });
        }
    }

    template <class Key>
    void sort(Key key) {
        sort(1, [&](int index, std::int64_t) { return key(index); });
    }

    // Visits each group of tied items, in order. An item without ties is a group of its own.
    template <class Visit>
    void for_each_run(Visit visit) const {
        for (int start = 0, end = 0; start < size(); start = end) {
            for (++end; end < size() && items_[end].tied;) ++end;
            visit(std::span<Item>(items_.at(start), items_.at(end)));
        }
    }

    int size() const { return static_cast<int>(items_.size()); }
    const Item& operator[](int rank) const { return items_[rank]; }

private:
    // Orders the items by their keys and marks the ties; returns whether there are any.
    bool sort_run(std::span<Item> run);

    scratch_buffer_t<Item> items_, spare_;
};

// Orders items by several elements each; position(item, k) is where in the full array x the k-th of them lies.
template <class Position>
void order_by_elements(Ordering& order, const M<double>& x, int elements, int complex_keys, Position position) {
    if (x.isc()) {
        order.sort(std::int64_t{complex_keys} * elements, [&](int item, std::int64_t level) {
            return key_of(stored_value(x, position(item, level / complex_keys)), level % complex_keys);
        });
    } else {
        order.sort(elements, [&](int item, std::int64_t level) { return key_of(x.pr[position(item, level)]); });
    }
}

}  // namespace arraxis
