/*
 * Finds distinct members, combines two sets and tests membership, for single elements or for whole
 * rows. The operands are stacked into one table, a above b, and Members visits its equal rows as
 * groups, split by the operand they came from. An Operation decides which groups survive; their
 * table rows are collected as 1-based positions, and the members are fetched from those at the
 * end. In the public functions, an extra unnamed array argument selects the variant by rows, and
 * i_o_t precedes the outputs.
 */
#include "arraxis/sets.h"

#include <algorithm>

#include "arith/arrays/members.h"
#include "arraxis/manipulation.h"
#include "arraxis/ranges.h"
#include "core/pool.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

// Up to this many members on either side, comparing every pair is quicker than sorting.
constexpr int few_members = 16;

// Which distinct members a function keeps.
struct Operation {
    // Used in the message about rows that cannot be compared.
    const char* name;
    bool only_in_a;
    bool only_in_b;
    bool in_both;

    bool keeps(const Members::Group& group) const {
        // An empty side means that the member occurs only on the other one. A member of both sets
        // is thus dropped by setdiff and setxor, whose in_both is false.
        return group.in_b.empty() ? only_in_a : group.in_a.empty() ? only_in_b : in_both;
    }
};

constexpr Operation intersection = {"intersect", false, false, true};
constexpr Operation difference = {"setdiff", true, false, false};
constexpr Operation symmetric_difference = {"setxor", true, true, false};
// combine_elements() recognises this object by its address, so it must be passed itself and not as
// a copy.
constexpr Operation set_union = {"union", true, true, true};

// A list of 1-based positions whose length is not known in advance.
class PositionList {
public:
    // `room` must cover every later add(), which does not check for the end. Callers pass the
    // number of rows, since each group adds at most one position.
    explicit PositionList(int room) : positions_(room) {}

    // Takes a 0-based index and stores it 1-based.
    void add(int index) { *positions_.cursor()++ = index + 1; }

    // The positions, along the 0-based dimension.
    M<double> vector(int dim) {
        // The distance the cursor has moved is the length, so a list without additions gives an
        // empty vector.
        M<double> result = make_array(Shape::along(dim, static_cast<int>(positions_.cursor() - positions_.begin())));
        std::copy(positions_.begin(), positions_.cursor(), result.pr);
        return result;
    }

private:
    scratch_buffer_t<int> positions_;
};

// The members of a result, and their positions in each operand. unique() has its j in place of the last.
struct SetResult {
    M<double> members;
    // 1-based, and counted within the operand rather than within the table.
    M<double> in_a;
    M<double> in_b;
};

// The results leave through the output references; the return value is only a placeholder.
M<double> give(const SetResult& result, Mr<double> c, Mr<double> ia) {
    c = result.members;
    ia = result.in_a;
    return x_M;
}

M<double> give(const SetResult& result, Mr<double> c, Mr<double> ia, Mr<double> ib) {
    give(result, c, ia);
    ib = result.in_b;
    return x_M;
}

// The last occurrences of the members that the operation keeps, with their rows of the table in place of the members. A
// member of both sets is listed in both by an intersection, and as b's by a union.
SetResult kept_members(const M<double>& table, int rows_of_a, const Operation& operation, int dim) {
    // With a = [5 7] and b = [7 9], the table holds 5, 7, 7, 9. A union then collects table rows
    // 1, 3, 4, with 1 for a and 1, 2 for b.
    PositionList rows(table.rows()), in_a(rows_of_a), in_b(table.rows() - rows_of_a);
    Members(table, rows_of_a).for_each_group([&](const Members::Group& group) {
        if (!operation.keeps(group)) return;
        // True for a shared member of an intersection, false for one of a union. A group that lies
        // only in b is kept only by operations with only_in_b set, so in_a is not empty where its
        // last item is taken.
        const bool from_a = group.in_b.empty() || !operation.only_in_b;
        rows.add((from_a ? group.in_a : group.in_b).back().index);
        if (from_a) in_a.add(group.in_a.back().index);
        // Indices count through the whole table, so the rows of a are taken off: with 3 of them,
        // index 4 is b's second row.
        if (!group.in_b.empty()) in_b.add(group.in_b.back().index - rows_of_a);
    });
    return {rows.vector(dim), in_a.vector(dim), in_b.vector(dim)};
}

// The last occurrence of each distinct row, along the dimension, and for each row the number of its group.
SetResult distinct_rows(const M<double>& table, int dim, bool with_groups) {
    PositionList last_rows(table.rows());
    const M<double> groups(0, 1, with_groups ? table.rows() : 0);
    int number = 0;
    // All rows count as the first set, so in_b stays empty. For 7 5 7 the groups are 5 and 7, the
    // last rows 2 and 3, and the group numbers 2 1 2.
    Members(table, table.rows()).for_each_group([&](const Members::Group& group) {
        last_rows.add(group.in_a.back().index);
        ++number;
        if (!with_groups) return;
        for (const Ordering::Item& item : group.in_a) groups.pr[item.index] = number;
    });
    return {{}, last_rows.vector(dim), groups};
}

// Sets the element of `found` for each of the first rows of the table that occurs among the others.
void mark_members(const M<double>& table, const M<double>& found) {
    // The length of `found` tells where the first set ends, so it must be full, with one element
    // for each row of that set.
    Members(table, found.nnz).for_each_group([&](const Members::Group& group) {
        if (group.in_b.empty()) return;
        for (const Ordering::Item& item : group.in_a) found.pr[item.index] = 1;
    });
}

M<double> false_mask(const Shape& shape) {
    M<double> mask = zero_array(shape);
    mask.setlogical(1);
    return mask;
}

// One element per row, which lets the row grouping serve for elements too. The text flag is set
// again on the new column.
M<double> element_table(const M<double>& x) {
    const M<double> elements = as_full(x);
    M<double> table = reshaped(elements, Shape(x.size(), 1));
    table.setstr(x.isstr());
    return table;
}

// The elements of a full array at 1-based positions, in the shape of those.
M<double> elements_at(const M<double>& x, const M<double>& positions, bool text) {
    M<double> result = make_array(shape_of(positions), x.isc());
    // Positions arrive as doubles and stay 1-based for addr(); the imaginary parts are fetched in
    // a second pass from the same positions.
    std::ranges::transform(real_parts(positions), result.pr, [&](double k) { return *x.addr(static_cast<int>(k)); });
    if (x.isc()) {
        std::ranges::transform(real_parts(positions), result.pi,
                               [&](double k) { return *x.addi(static_cast<int>(k)); });
    }
    result.setstr(text);
    return result;
}

SetResult unique_elements(const M<double>& a, bool with_groups = false) {
    // A lone element is its own result, at position 1 and in group 1.
    if (a.size() == 1) return {a, one_M, one_M};
    return unwinding_refusals([&]() -> SetResult {
        const M<double> table = element_table(a);
        // A row gives positions along a row, anything else a column; the members then take the
        // shape of those positions.
        SetResult result = distinct_rows(table, a.rows() == 1, with_groups);
        result.members = elements_at(table, result.in_a, a.isstr());
        return result;
    });
}

// Only a union lays its positions along its members; those of the other operations are columns.
SetResult combine_elements(const M<double>& a, const M<double>& b, const Operation& operation) {
    return unwinding_refusals([&]() -> SetResult {
        const M<double> table = vertcat(element_table(a), element_table(b));
        const bool is_union = &operation == &set_union, as_row = a.rows() == 1 || b.rows() == 1;
        SetResult result = kept_members(table, a.size(), operation, is_union && as_row);
        // Here members still holds table rows. They are turned to run along a row if either
        // operand is one, even where the reported positions are columns.
        const M<double> positions = reshaped(result.members, Shape::along(as_row, result.members.size()));
        result.members = elements_at(table, positions, is_union ? table.isstr() : a.isstr() || b.isstr());
        return result;
    });
}

// The rows of an array are those of its first page.
M<double> row_table(const M<double>& x) {
    if (x.ndims == 2) return unnamed(x);
    return x(colon(1, x.rows()), colon(1, x.cols()));
}

M<double> rows_at(const M<double>& table, const M<double>& rows) {
    // Without rows there is nothing to index, so an empty array is made that keeps only the text
    // flag.
    if (rows.size() > 0) return table(rows, c_p);
    M<double> none;
    none.setstr(table.isstr());
    return none;
}

M<double> padded_with_blanks(const M<double>& text, int width) {
    // Empty text is not widened, and neither is text that is wide enough already.
    if (text.size() == 0 || text.cols() >= width) return text;
    return horzcat(text, repmat(' ', text.rows(), width - text.cols()));
}

bool have_comparable_rows(const M<double>& a, const M<double>& b) {
    // Text of different widths is accepted because RowSets pads it; an empty operand fits
    // anything.
    return a.size() == 0 || b.size() == 0 || a.cols() == b.cols() || (a.isstr() && b.isstr());
}

// Two sets of comparable rows, brought to one width.
struct RowSets {
    // An empty partner asks for width 0, which pads nothing. Beside 'cde', the text 'ab' becomes
    // 'ab '. The table is declared last because it is built from the two padded members.
    RowSets(const M<double>& first, const M<double>& second)
        : a(padded_with_blanks(row_table(first), second.size() > 0 ? second.cols() : 0)),
          b(padded_with_blanks(row_table(second), first.size() > 0 ? first.cols() : 0)),
          table(failed(a) || failed(b) ? x_M : vertcat(a, b)) {}

    // An empty array can still report rows, as a 3 by 0 one does, but it counts as none in the
    // table.
    int rows_of_a() const { return a.size() > 0 ? a.rows() : 0; }

    M<double> a;
    M<double> b;
    M<double> table;  // a above b
};

SetResult unique_rows(const M<double>& a, bool with_groups = false) {
    // A single row is distinct already, so it is returned without grouping.
    if (a.rows() == 1) return {a, one_M, one_M};
    return unwinding_refusals([&]() -> SetResult {
        const M<double> table = row_table(a);
        // Only the grouping works on a full copy; the members are taken from the table as it was
        // given.
        SetResult result = distinct_rows(as_full(table), 0, with_groups);
        result.members = rows_at(table, result.in_a);
        return result;
    });
}

// The rows of a symmetric difference are not merged: those of a come first, and are padded only if some of b follow.
SetResult combine_rows(const M<double>& a, const M<double>& b, const Operation& operation) {
    return unwinding_refusals([&]() -> SetResult {
        if (!have_comparable_rows(a, b)) {
            report("%s: both arguments must have same number of columns", operation.name);
            return {};
        }
        const RowSets sets(a, b);
        if (failed(sets.table)) return {};
        SetResult result = kept_members(as_full(sets.table), sets.rows_of_a(), operation, 0);
        // An intersection or a union takes its rows from the stacked table, in the order of the
        // groups.
        if (operation.in_both) {
            result.members = rows_at(sets.table, result.members);
            if (result.members.size() == 0) result.members.setstr(a.isstr() || b.isstr());
        } else if (operation.only_in_b && result.in_b.size() == 0) {
            result.members = rows_at(row_table(a), result.in_a);
        } else {
            // For a difference in_b is empty, since the groups it keeps have no row in b, so only
            // the rows of a contribute.
            result.members = vertcat(rows_at(sets.a, result.in_a), rows_at(sets.b, result.in_b));
        }
        return result;
    });
}

}  // namespace

M<double> ismember(M<double> a, M<double> s) {
    return unwinding_refusals([&]() -> M<double> {
        a.getfull();
        s.getfull();
        M<double> found = false_mask(shape_of(a));
        // The smaller side decides: 1000 elements against 10 need at most 10000 comparisons,
        // whereas two sides of more than 16 are sorted together.
        if (std::min(a.nnz, s.nnz) > few_members) {
            const M<double> table = vertcat(element_table(a), element_table(s));
            mark_members(table, found);
            return found;
        }
        for (int k = 0; k < a.nnz; ++k) {
            int candidate = 0;
            while (candidate < s.nnz && stored_value(s, candidate) != stored_value(a, k)) ++candidate;
            // Running off the end of s means that nothing matched, which is also the outcome for
            // an empty s.
            found.pr[k] = candidate < s.nnz;
        }
        return found;
    });
}

M<double> ismember(M<double> a, M<double> s, M<double>) {
    return unwinding_refusals([&]() -> M<double> {
        M<double> found = false_mask(Shape(a.rows(), 1));
        // Rows that cannot be compared are not reported here, unlike in the set operations; they
        // are simply not members.
        if (a.size() == 0 || !have_comparable_rows(a, s)) return found;
        const RowSets sets(a, s);
        if (failed(sets.table)) return x_M;
        mark_members(sets.table, found);
        return found;
    });
}

M<double> unique(M<double> a) { return unique_elements(a).members; }
M<double> unique(M<double> a, M<double>) { return unique_rows(a).members; }
M<double> unique(M<double> a, i_o_t, Mr<double> b, Mr<double> i) { return give(unique_elements(a), b, i); }
M<double> unique(M<double> a, M<double>, i_o_t, Mr<double> b, Mr<double> i) { return give(unique_rows(a), b, i); }
// Only the variants with a third output ask for group numbers. Here b(j(k)) is element k of a, and
// a(i) gives b.
M<double> unique(M<double> a, i_o_t, Mr<double> b, Mr<double> i, Mr<double> j) {
    return give(unique_elements(a, true), b, i, j);
}
M<double> unique(M<double> a, M<double>, i_o_t, Mr<double> b, Mr<double> i, Mr<double> j) {
    return give(unique_rows(a, true), b, i, j);
}

M<double> intersect(M<double> a, M<double> b) { return combine_elements(a, b, intersection).members; }
M<double> intersect(M<double> a, M<double> b, M<double>) { return combine_rows(a, b, intersection).members; }
// Each kept member adds one position to both lists, so ia and ib run in parallel: a(ia(k)) and
// b(ib(k)) are the same member.
M<double> intersect(M<double> a, M<double> b, i_o_t, Mr<double> c, Mr<double> ia, Mr<double> ib) {
    return give(combine_elements(a, b, intersection), c, ia, ib);
}
M<double> intersect(M<double> a, M<double> b, M<double>, i_o_t, Mr<double> c, Mr<double> ia, Mr<double> ib) {
    return give(combine_rows(a, b, intersection), c, ia, ib);
}

M<double> setdiff(M<double> a, M<double> b) { return combine_elements(a, b, difference).members; }
M<double> setdiff(M<double> a, M<double> b, M<double>) { return combine_rows(a, b, difference).members; }
// There is no output for b, as no member that is kept occurs there.
M<double> setdiff(M<double> a, M<double> b, i_o_t, Mr<double> c, Mr<double> ia) {
    return give(combine_elements(a, b, difference), c, ia);
}
M<double> setdiff(M<double> a, M<double> b, M<double>, i_o_t, Mr<double> c, Mr<double> ia) {
    return give(combine_rows(a, b, difference), c, ia);
}

M<double> setxor(M<double> a, M<double> b) { return combine_elements(a, b, symmetric_difference).members; }
M<double> setxor(M<double> a, M<double> b, M<double>) { return combine_rows(a, b, symmetric_difference).members; }
// For elements, c is in the order of the groups, with members of a and b interleaved, so it is not
// a(ia) followed by b(ib).
M<double> setxor(M<double> a, M<double> b, i_o_t, Mr<double> c, Mr<double> ia, Mr<double> ib) {
    return give(combine_elements(a, b, symmetric_difference), c, ia, ib);
}
M<double> setxor(M<double> a, M<double> b, M<double>, i_o_t, Mr<double> c, Mr<double> ia, Mr<double> ib) {
    return give(combine_rows(a, b, symmetric_difference), c, ia, ib);
}

M<double> munion(M<double> a, M<double> b) { return combine_elements(a, b, set_union).members; }
M<double> munion(M<double> a, M<double> b, M<double>) { return combine_rows(a, b, set_union).members; }
// A member of both sets is listed in ib alone, so the lengths of ia and ib add up to that of c.
M<double> munion(M<double> a, M<double> b, i_o_t, Mr<double> c, Mr<double> ia, Mr<double> ib) {
    return give(combine_elements(a, b, set_union), c, ia, ib);
}
M<double> munion(M<double> a, M<double> b, M<double>, i_o_t, Mr<double> c, Mr<double> ia, Mr<double> ib) {
    return give(combine_rows(a, b, set_union), c, ia, ib);
}

}  // namespace arraxis
