// Statements on subscripted elements, which operators turn into nodes evaluated where the statement stores them.
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/support/fixture.h"

namespace {

using Statements = RuntimeTest;

constexpr double inf = INFINITY, nan = NAN;

// A subscripted array as the nodes see it, and as operators on values see it: each element read as a value first.
struct Nodes {
    Array& array;
    template <class... S>
    Sr<double> operator()(S... s) const {
        return array(s...);
    }
};

struct Values {
    struct Element {
        Sr<double> element;
        operator Array() const { return Array(element); }
        void operator=(const Array& value) const {
            Sr<double> target = element;
            target = value;
        }
    };
    Array& array;
    template <class... S>
    Element operator()(S... s) const {
        return {array(s...)};
    }
};

// The variables of a program. The subscripted ones go through Subscripted; s, a, c, q and big are used whole.
struct Program {
    Array x = named("x", row({1.5, -0.0, nan, inf, -2, 3, 0.1}));
    Array z = named("z", complex_array(row({1, 2}), row({-1, 0})));
    Array t = named("t", TM("ab"));
    Array b = named("b", mask(row({1, 0})));
    Array sp = named("sp", sparse(row({0, 2})));
    Array h = named("h", row({4, 5}));
    Array holder = h;  // so that h shares its storage
    Array s = named("s", Array(0.25));
    Array a = named("a", Array(0.75));
    Array c = named("c", complex_array(1, 2));
    Array q = named("q", row({1, 2, 3}));
    Array e = named("e", Array());
    Array big = named("big", zeros(1, 40));

    template <class Subscripted>
    struct View {
        Subscripted x, z, t, b, sp, h;
        Array &s, &a, &c, &q, &e, &big;
    };
    template <class Subscripted>
    View<Subscripted> view() {
        return {{x}, {z}, {t}, {b}, {sp}, {h}, s, a, c, q, e, big};
    }
    std::vector<const Array*> all() const { return {&x, &z, &t, &b, &sp, &h, &holder, &s, &a, &c, &q, &e, &big}; }
};

// A statement, written once for both ways of evaluating it; in_line tells whether the nodes compute it where it
// stands, with nothing left to the general path.
struct Statement {
    const char* text;
    bool in_line;
    std::function<void(Program::View<Nodes>)> through_nodes;
    std::function<void(Program::View<Values>)> through_values;
};

#define STATEMENT(in_line, ...)                                                         \
    Statement {                                                                         \
#__VA_ARGS__, in_line, [](auto v) { __VA_ARGS__; }, [](auto v) { __VA_ARGS__; } \
    }

const Statement statements[] = {
    STATEMENT(true, v.s = v.x(1) + v.x(5)),
    STATEMENT(true, v.s = v.x(1) - 2),
    STATEMENT(true, v.s = 2 - v.x(2)),
    STATEMENT(true, v.s = v.x(1) * v.x(6)),
    STATEMENT(true, v.s = v.x(1) / v.x(2)),
    STATEMENT(true, v.s = 1 / v.x(2)),
    STATEMENT(true, v.s = -v.x(2)),
    STATEMENT(true, v.s = -v.x(3)),
    STATEMENT(true, v.s = -(v.x(1) + 1)),
    STATEMENT(true, v.s = plus(v.x(1), v.a)),
    STATEMENT(true, v.s = minus(v.x(2), 0)),
    STATEMENT(true, v.s = times(v.x(1), v.x(4))),
    STATEMENT(true, v.s = mtimes(v.a, v.x(5))),
    STATEMENT(true, v.s = rdivide(v.x(5), v.x(2))),
    STATEMENT(true, v.s = ldivide(v.x(5), 3)),
    STATEMENT(true, v.s = v.x(1) < v.x(5)),
    STATEMENT(true, v.s = v.x(1) > v.a),
    STATEMENT(true, v.s = v.x(3) <= v.x(3)),
    STATEMENT(true, v.s = v.x(4) >= 1),
    STATEMENT(true, v.s = v.x(3) == v.x(3)),
    STATEMENT(true, v.s = v.x(3) != v.x(3)),
    STATEMENT(true, v.s = (v.x(1) > 0) + (v.x(2) == 0)),
    STATEMENT(true, v.s = v.x(3) + v.x(4)),
    STATEMENT(true, v.s = v.x(4) - v.x(4)),
    STATEMENT(true, v.s = v.x(4) * 0),
    STATEMENT(true, v.s = v.x(2) * -1 + 0),
    STATEMENT(true, v.s = v.s + v.x(1) * v.x(6)),
    STATEMENT(true, v.s = v.x(7) * v.x(7) - 0.01),
    STATEMENT(true, v.s = v.a - v.x(7) * v.x(7) * v.x(7)),
    STATEMENT(true, v.x(1) = v.x(7) * v.x(7) + v.x(7) * -v.x(7)),
    STATEMENT(true, v.s = v.a * v.x(1) + v.x(6) * 1e308 * 10),
    STATEMENT(true, v.s = v.x(1) * 2 + true),
    STATEMENT(true, v.s = 'a' + v.x(1)),
    STATEMENT(true, v.s = v.x(6) * 2L - 3u),
    STATEMENT(true, v.s = v.x(6) * (2 / 3) + 1.0f / 3),
    STATEMENT(true, v.s = v.x(1.9) + v.x(1.0, 2.0)),
    STATEMENT(true, v.s = v.x(1, 2, 1) - v.x(1, 7, 1, 1)),
    STATEMENT(true, v.x(1, 3, 1, 1) = v.x(1, 1, 1) * 2),
    STATEMENT(false, v.s = v.x(1, 2, 2) + 1),
    STATEMENT(false, v.x(1, 1, 1, 2) = v.x(1) + 1),
    STATEMENT(true, v.s = v.t(1) + 1),
    STATEMENT(true, v.s = v.t(2) == 'b'),
    STATEMENT(true, v.s = v.b(1) + v.b(2)),
    STATEMENT(true, v.s = v.b(1) && (v.x(1) > 1)),
    STATEMENT(true, v.x(2) = v.a * v.x(1) + v.x(2)),
    STATEMENT(true, v.x(1, 6) = v.x(1, 5) < v.x(1, 1)),
    STATEMENT(true, v.t(1) = v.t(2) + 1),
    STATEMENT(true, v.b(2) = v.x(1) * 2),
    STATEMENT(true, v.q = v.x(1) + 1),
    STATEMENT(true, v.s = abs(v.x(5) * 2)),
    STATEMENT(true, v.s = (BR(v.x(1) + 1), v.x(5) * 2, semi, -v.x(1), v.x(6) / 2)),
    STATEMENT(false, v.big = v.x(1) + 1),
    STATEMENT(false, v.s = v.z(1) * 2),
    STATEMENT(false, v.s = v.x(1) + v.c),
    STATEMENT(false, v.x(1) = v.z(2) + 1),
    STATEMENT(true, v.z(2) = v.x(1) - 1),
    STATEMENT(false, v.s = v.sp(2) + 1),
    STATEMENT(false, v.sp(1) = v.x(1) + 1),
    STATEMENT(false, v.s = v.x(1) + v.e),
    STATEMENT(false, v.x(2) = v.x(1) * v.e),
    STATEMENT(false, v.s = v.x(1) + v.q),
    STATEMENT(false, v.s = v.q == v.x(1)),
    STATEMENT(false, v.x(1) = v.x(1) + v.q),
    STATEMENT(false, v.s = v.x(8) + v.x(9)),
    STATEMENT(false, v.s = v.x(0) * 2 - v.x(-1)),
    STATEMENT(false, v.s = -v.x(9)),
    STATEMENT(false, v.s = v.x(1) + v.x(2) * v.x(2, 1)),
    STATEMENT(false, v.x(2) = v.x(1, 8) + 1),
    STATEMENT(true, v.x(8) = v.x(1) + 1),
    STATEMENT(false, v.x(2, 2) = v.x(1) / 2),
    STATEMENT(false, v.h(1) = v.h(2) + 1),
    STATEMENT(false, v.s = mtimes(v.q, v.x(1))),
    STATEMENT(false, v.s = v.x(1) / v.q),
    STATEMENT(false, v.s = abs(v.x(1) + v.c)),
};

struct Outcome {
    Program program;
    std::vector<std::string> errors, warnings;
    std::string thrown;
};

std::vector<std::string> errors;

void note_error(const char* message) { errors.emplace_back(message); }

// Runs the statement under a hook that returns, or under the throw bit.
template <class Subscripted, class Run>
void run(const Run& statement, bool throwing, Outcome& outcome) {
    qv_set_error_handler(throwing ? nullptr : note_error);
    qv_set_default_error_flags(error_throw_bit, throwing);
    try {
        statement(outcome.program.view<Subscripted>());
    } catch (const char* report) {
        outcome.thrown = report;
    }
    qv_set_default_error_flags(error_throw_bit, 0);
    qv_set_error_handler(note_error);
    outcome.errors = std::exchange(errors, {});
    outcome.warnings = take_warnings();
}

void expect_same(const Outcome& nodes, const Outcome& values) {
    EXPECT_EQ(nodes.errors, values.errors);
    EXPECT_EQ(nodes.warnings, values.warnings);
    EXPECT_EQ(nodes.thrown, values.thrown);
    const std::vector<const Array*> found = nodes.program.all(), wanted = values.program.all();
    for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_TRUE(identical(*found[k], *wanted[k])) << wanted[k]->getname();
        EXPECT_EQ(found[k]->flags, wanted[k]->flags) << wanted[k]->getname();
    }
}

// The table's statements through nodes and through operators on values, which must agree to the bit in their
// results, flags, names, errors and their order; and the nodes must have computed in line those that they can.
TEST_F(Statements, NodesGiveWhatOperatorsOnValuesGive) {
    for (const Statement& statement : statements) {
        for (const bool throwing : {false, true}) {
            SCOPED_TRACE(std::string(statement.text) + (throwing ? " under the throw bit" : ""));
            const unsigned long general_before = nodes::evaluations_in_general;
            Outcome nodes, values;
            run<Nodes>(statement.through_nodes, throwing, nodes);
            EXPECT_EQ(nodes::evaluations_in_general == general_before, statement.in_line);
            run<Values>(statement.through_values, throwing, values);
            expect_same(nodes, values);
        }
    }
}

// Each operation rounds on its own, as the library's functions do, even where the compiler may fuse a product with a
// sum; the second build of these tests lets it.
TEST_F(Statements, EachOperationRoundsOnItsOwn) {
    Array x = row({0.1, 1.0 / 3, 2.0 / 3}), y = zeros(1, 3), s = 0.0;
    const Array p = 0.1, q = 1.0 / 3, r = 2.0 / 3;
    s = x(2) * x(3) + x(1);
    y(1) = x(1) * x(1) - 0.01;
    const struct {
        Array found, wanted;
    } cases[] = {
        {s, dot_add(dot_mul(q, r), p)},
        {y(1), dot_sub(dot_mul(p, p), 0.01)},
        {0.5 - x(2) * x(2), dot_sub(0.5, dot_mul(q, q))},
        {-x(3) * x(2) + x(1) * x(1), dot_add(dot_mul(-r, q), dot_mul(p, p))},
        {q * r - p * p, dot_sub(dot_mul(q, r), dot_mul(p, p))},
        {times(q, r) + p, dot_add(dot_mul(q, r), p)},
    };
    for (const auto& [found, wanted] : cases) EXPECT_TRUE(identical(found, wanted));
}

// A node, or a subscript with array subscripts, refers to temporaries of its statement, and so cannot be used once
// kept in a variable; a subscript by numbers keeps its positions, and reads its element where it is used.
template <class Kept>
concept usable = requires(Kept& kept) {
    Array(kept);
}
|| requires(Kept& kept) { kept + 1; };

TEST_F(Statements, WhatIsKeptInAutoIsUsedSafelyOrNotAtAll) {
    Array x = row({1, 2, 3});
    auto sum = x(1) + x(2);
    auto column = x(c_p, 2);
    auto element = x(3);
    Cell c = (CL(x(1)), x(2));
    auto item = c.br(2);
    static_assert(!usable<decltype(sum)> && !usable<const decltype(sum)>);
    static_assert(!usable<decltype(item)> && std::is_constructible_v<Array, decltype(c.br(2))>);
    static_assert(!usable<decltype(column)> && std::is_constructible_v<Array, decltype(x(c_p, 2))>);
    static_assert(usable<decltype(element)>);
    x(3) = 7;
    EXPECT_ARRAY_EQ(element + 1, 8.0);
    EXPECT_ARRAY_EQ(std::move(sum), 3.0);
    (void)column;
    (void)item;
}

// A variable that has only ever been a real scalar says so, for a development environment, until it is subscripted.
TEST_F(Statements, SubscriptingEndsTheMarkOfAScalar) {
    using Statement = void (*)(Array & k, Array & s);
    const Statement statements[] = {
        [](Array& k, Array& s) { s = k(1) + 1; },    [](Array& k, Array& s) { s = -k(1); },
        [](Array& k, Array& s) { s = k(1); },        [](Array& k, Array& s) { s = k(Array(1)); },
        [](Array& k, Array&) { k(1) = 2; },          [](Array& k, Array& s) { k(1) = s; },
        [](Array& k, Array& s) { k(1) = s(1) * 2; }, [](Array& k, Array&) { k(2) = 1; },
        [](Array& k, Array& s) { s = k(2) + 1; },
    };
    for (const Statement statement : statements) {
        Array k(0, 1, 1), s(0, 1, 1);
        k.r() = s.r() = 0.5;
        ASSERT_TRUE(k.flags & debug_scalar_bit);
        statement(k, s);
        take_errors();
        EXPECT_FALSE(k.flags & debug_scalar_bit);
    }
}

TEST_F(Statements, ListsAndCellsTakeExpressions) {
    const Array x = row({1, 2, 3});
    Cell c("c", 0, 0);
    c = x(1) + x(2);
    EXPECT_ARRAY_EQ(c.br(1), 3.0);
    const Cell d(x(1) - x(3));
    EXPECT_ARRAY_EQ(d.br(1), -2.0);
    c = (CL(x(1) * 2), x(2) > 1, x(3));
    EXPECT_ARRAY_EQ(c.br(2), mask(1));
    EXPECT_ARRAY_EQ((BR(x(1) - 1), -x(2), semi, x(3) / 2, 4), matrix({{0, -2}, {1.5, 4}}));
}

}  // namespace
