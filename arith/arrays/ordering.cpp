#include "arith/arrays/ordering.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "arith/scalar/complex.h"

inline namespace arraxis {
namespace {

using Item = Ordering::Item;

constexpr std::size_t longest_insertion = 32;
constexpr int widest_digit = 12;

// Writes the items in order to `sorted`, which may be the items themselves.
void insertion_sort(std::span<const Item> items, Item* sorted) {
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Item item = items[k];
        std::size_t hole = k;
        for (; hole > 0 && sorted[hole - 1].key > item.key; --hole) sorted[hole] = sorted[hole - 1];
        sorted[hole] = item;
    }
}

// A radix sort, leading digit first. The digit is taken from the range that the keys actually span, so the buckets soon
// fit the cache however the keys cluster; each level takes at least six bits off that range.
void radix_sort(std::span<Item> items, Item* spare) {
    SortKey low = UINT64_MAX, high = 0;
    for (const Item& item : items) {
        low = std::min(low, item.key);
        high = std::max(high, item.key);
    }
    if (low == high) return;
    const int digit_bits = std::min<int>(std::bit_width(items.size()), widest_digit);
    const int shift = std::max<int>(std::bit_width(high - low), digit_bits) - digit_bits;
    const auto bucket_of = [&](SortKey key) { return (key - low) >> shift; };

    std::array<int, 1 << widest_digit> storage;
    const std::span<int> ends(storage.data(), bucket_of(high) + 1);
    std::ranges::fill(ends, 0);
    for (const Item& item : items) ++ends[bucket_of(item.key)];
    std::exclusive_scan(ends.begin(), ends.end(), ends.begin(), 0);
    for (const Item& item : items) spare[ends[bucket_of(item.key)]++] = item;

    // Neighbouring small buckets are finished by one insertion sort, which moves no item out of its bucket.
    std::size_t done = 0, start = 0;
    for (const std::size_t end : ends) {
        if (end - start > longest_insertion) {
            insertion_sort({spare + done, spare + start}, items.data() + done);
            std::copy(spare + start, spare + end, items.data() + start);
            radix_sort(items.subspan(start, end - start), spare);
            done = end;
        }
        start = end;
    }
    insertion_sort({spare + done, spare + start}, items.data() + done);
}

}  // namespace

SortKey key_of(Complex z, int which) {
    const double re = z.real() + 0.0, im = z.imag() + 0.0;  // the sign of a zero must not reach the angle
    if (std::isnan(re) || std::isnan(im)) return key_of(NAN);
    switch (which) {
        case modulus_key: return key_of(cplx_abs(&re, &im));
        case angle_key: return key_of(std::atan2(im, re));
        case real_key: return key_of(re);
        default: return key_of(im);
    }
}

bool Ordering::sort_run(std::span<Item> run) {
    if (run.size() <= longest_insertion) {
        insertion_sort(run, run.data());
    } else if (!std::ranges::is_sorted(run, {}, &Item::key)) {
        radix_sort(run, spare_.data());
    }
    bool has_ties = false;
    for (std::size_t k = 0; k < run.size(); ++k) has_ties |= run[k].tied = k > 0 && run[k].key == run[k - 1].key;
    return has_ties;
}

}  // namespace arraxis
