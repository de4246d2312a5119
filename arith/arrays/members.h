// The members of two sets, sorted together so that equal ones form groups: the step that all set functions share.
#pragma once

#include <algorithm>

#include "arith/arrays/ordering.h"

inline namespace arraxis {

// A member is a row of a table that has the members of set a above those of set b. Elements are rows of one column.
class Members {
public:
    using Items = std::span<const Ordering::Item>;

    // The occurrences of one distinct member in each set, by ascending row of the table.
    struct Group {
        Items in_a;
        Items in_b;
    };

    Members(const M<double>& table, int rows_of_a)
        : table_(as_full(table)), rows_of_a_(rows_of_a), order_(table_.rows()) {
        order_by_elements(order_, table_, table_.cols(), grouping_keys,
                          [&](int row, int col) { return col * table_.rows() + row; });
    }

    // Visits the groups in ascending order. A member that holds a NaN equals no other, whatever its keys.
    template <class Visit>
    void for_each_group(Visit visit) const {
        order_.for_each_run([&](Items run) {
            if (run.size() == 1 || !has_nan(run.front())) return visit(group_of(run));
            for (const Ordering::Item& item : run) visit(group_of({&item, 1}));
        });
    }

private:
    Group group_of(Items items) const {
        const auto first_of_b = std::ranges::lower_bound(items, rows_of_a_, {}, &Ordering::Item::index);
        return {{items.begin(), first_of_b}, {first_of_b, items.end()}};
    }

    // A tied item has been given all its keys, and keeps the last.
    bool has_nan(const Ordering::Item& tied_item) const {
        if (tied_item.key == key_of(NAN)) return true;
        for (int col = 0; col < table_.cols() - 1; ++col) {
            const Complex element = stored_value(table_, col * table_.rows() + tied_item.index);
            if (element != element) return true;
        }
        return false;
    }

    M<double> table_;
    int rows_of_a_;
    Ordering order_;
};

}  // namespace arraxis
