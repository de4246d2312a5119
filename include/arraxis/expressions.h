// Statements on single elements. An operator that has a subscripted element a(i, j) or another such expression among
// its operands gives a node, which the statement evaluates once, where it stores the result: in an element, in a
// variable, or in the value that a function is given.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "arraxis/linear_systems.h"
#include "arraxis/operators.h"
#include "arraxis/product.h"
#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

namespace nodes {

// A node's value as computed where the statement stands: ok when every leaf was one real number, and so the result.
struct in_line_t {
    double value;
    bool ok;
};

// The evaluations that went the general way, because some leaf was not one real number or fast mathematics is on.
inline std::atomic<unsigned long> evaluations_in_general;

// The operations, by how two real numbers combine and the function that combines two values. A comparison gives a
// truth value, and so a mask.
// clang-format off
struct add        { static double numbers(double x, double y) { return x + y; }  static M<double> values(const M<double>& a, const M<double>& b) { return a + b; } };
struct subtract   { static double numbers(double x, double y) { return x - y; }  static M<double> values(const M<double>& a, const M<double>& b) { return a - b; } };
struct multiply   { static double numbers(double x, double y) { return x * y; }  static M<double> values(const M<double>& a, const M<double>& b) { return a * b; } };
struct divide     { static double numbers(double x, double y) { return x / y; }  static M<double> values(const M<double>& a, const M<double>& b) { return a / b; } };
struct named_plus { static double numbers(double x, double y) { return x + y; }  static M<double> values(const M<double>& a, const M<double>& b) { return plus(a, b); } };
struct named_minus{ static double numbers(double x, double y) { return x - y; }  static M<double> values(const M<double>& a, const M<double>& b) { return minus(a, b); } };
struct named_times{ static double numbers(double x, double y) { return x * y; }  static M<double> values(const M<double>& a, const M<double>& b) { return times(a, b); } };
struct named_mtimes{static double numbers(double x, double y) { return x * y; }  static M<double> values(const M<double>& a, const M<double>& b) { return mtimes(a, b); } };
struct named_rdivide{static double numbers(double x, double y) { return x / y; } static M<double> values(const M<double>& a, const M<double>& b) { return rdivide(a, b); } };
struct named_ldivide{static double numbers(double x, double y) { return y / x; } static M<double> values(const M<double>& a, const M<double>& b) { return ldivide(a, b); } };
struct less       { static bool numbers(double x, double y) { return x < y; }    static M<double> values(const M<double>& a, const M<double>& b) { return a < b; } };
struct greater    { static bool numbers(double x, double y) { return x > y; }    static M<double> values(const M<double>& a, const M<double>& b) { return a > b; } };
struct less_equal { static bool numbers(double x, double y) { return x <= y; }   static M<double> values(const M<double>& a, const M<double>& b) { return a <= b; } };
struct greater_equal{static bool numbers(double x, double y) { return x >= y; }  static M<double> values(const M<double>& a, const M<double>& b) { return a >= b; } };
struct equal      { static bool numbers(double x, double y) { return x == y; }   static M<double> values(const M<double>& a, const M<double>& b) { return a == b; } };
struct not_equal  { static bool numbers(double x, double y) { return x != y; }   static M<double> values(const M<double>& a, const M<double>& b) { return a != b; } };
// clang-format on

template <class Operation>
constexpr unsigned result_flags = std::is_same_v<decltype(Operation::numbers(0, 0)), bool> ? logical_bit : 0u;

// The leaves: an element by its array and positions, a value by address, a number by value.
using element_leaf = Sr<double>;
using value_leaf = const M<double>*;
using number_leaf = double;

[[gnu::always_inline]] inline in_line_t in_line(const element_leaf& element) {
    const int position = element_leaf::element_position(*element.base, element.nidx, element.sub);
    if (position < 0 || element.base->pi) [[unlikely]] return {0, false};
    return {element.base->pr[position], true};
}
[[gnu::always_inline]] inline in_line_t in_line(value_leaf value) {
    if (!is_real_number(*value)) [[unlikely]] return {0, false};
    return {*value->pr, true};
}
[[gnu::always_inline]] inline in_line_t in_line(number_leaf number) { return {number, true}; }

// The leaves as today's operators see them. A call evaluates its arguments in the compiler's order, and so reads the
// leaves and raises their errors in the order in which operators on values would.
inline M<double> in_general(const element_leaf& element) { return M<double>(element); }
inline const M<double>& in_general(value_leaf value) { return *value; }
inline M<double> in_general(number_leaf number) { return M<double>(number); }

template <class Node>
class node_t;

// A node's parts, as plain numbers and addresses, and the node rebuilt from them. The general path takes a node by
// its parts, so that no node needs a place in memory on the way to it.
inline auto parts(const element_leaf& e) { return std::tuple(e.base, e.nidx, e.sub[0], e.sub[1], e.sub[2], e.sub[3]); }
inline auto parts(value_leaf value) { return std::tuple(value); }
inline auto parts(number_leaf number) { return std::tuple(number); }
template <class Node>
auto parts(const node_t<Node>& node) {
    return static_cast<const Node&>(node).parts();
}

template <class Leaf>
constexpr std::size_t part_count = std::tuple_size_v<decltype(parts(std::declval<const Leaf&>()))>;

template <class Leaf, std::size_t first, class Parts>
Leaf rebuilt(const Parts& all) {
    if constexpr (std::is_same_v<Leaf, element_leaf>) {
        element_leaf element(*std::get<first>(all));
        element.nidx = std::get<first + 1>(all);
        element.sub[0] = std::get<first + 2>(all);
        element.sub[1] = std::get<first + 3>(all);
        element.sub[2] = std::get<first + 4>(all);
        element.sub[3] = std::get<first + 5>(all);
        return element;
    } else if constexpr (std::is_same_v<Leaf, value_leaf> || std::is_same_v<Leaf, number_leaf>) {
        return std::get<first>(all);
    } else {
        return Leaf::template rebuilt<first>(all);
    }
}

// What every node has: it is stored or converted once, as a temporary of the statement that made it.
template <class Node>
class node_t {
public:
    // The value that a function is given.
    [[gnu::always_inline]] operator M<double>() && {
        const in_line_t result = self().in_line();
        return result.ok ? real_number(result.value, Node::flags) : std::move(*this).in_general_by_parts();
    }

    // The general path: the operands rebuilt as values and today's operators applied node by node.
    [[gnu::always_inline]] M<double> in_general_by_parts() && {
        return std::apply([](auto... all) { return general(all...); }, nodes::parts(self()));
    }

    // Writes the node through a subscript, by assignment in general.
    [[gnu::always_inline]] static void store_in_general(const Sr<double>& target, Node&& node) {
        std::apply([](auto... all) { store(all...); }, std::tuple_cat(nodes::parts(target), nodes::parts(node)));
    }

private:
    Node& self() { return static_cast<Node&>(*this); }

    template <class... Parts>
    [[gnu::noinline, gnu::cold]] static M<double> general(Parts... all) {
        evaluations_in_general.fetch_add(1, std::memory_order_relaxed);
        return rebuilt<Node, 0>(std::tuple(all...)).in_general();
    }

    template <class... Parts>
    [[gnu::noinline, gnu::cold]] static void store(Parts... all) {
        const std::tuple<Parts...> parts(all...);
        Sr<double> target = rebuilt<element_leaf, 0>(parts);
        evaluations_in_general.fetch_add(1, std::memory_order_relaxed);
        target = rebuilt<Node, part_count<element_leaf>>(parts).in_general();
    }
};

// a op b.
template <class Operation, class Left, class Right>
class operation_t : public node_t<operation_t<Operation, Left, Right>> {
public:
    static constexpr unsigned flags = result_flags<Operation>;

    operation_t(Left a, Right b) : left(a), right(b) {}

    [[gnu::always_inline]] in_line_t in_line() const {
        using nodes::in_line;
        const in_line_t a = in_line(left), b = in_line(right);
        return {rounded(static_cast<double>(Operation::numbers(a.value, b.value))), computes_in_line && (a.ok & b.ok)};
    }
    M<double> in_general() const {
        using nodes::in_general;
        return Operation::values(in_general(left), in_general(right));
    }
    [[gnu::always_inline]] auto parts() const {
        using nodes::parts;
        return std::tuple_cat(parts(left), parts(right));
    }
    template <std::size_t first, class Parts>
    static operation_t rebuilt(const Parts& all) {
        return {nodes::rebuilt<Left, first>(all), nodes::rebuilt<Right, first + part_count<Left>>(all)};
    }

private:
    Left left;
    Right right;
};

// -a.
template <class Operand>
class negation_t : public node_t<negation_t<Operand>> {
public:
    static constexpr unsigned flags = 0;

    explicit negation_t(Operand a) : operand(a) {}

    [[gnu::always_inline]] in_line_t in_line() const {
        using nodes::in_line;
        const in_line_t a = in_line(operand);
        return {-a.value, computes_in_line && a.ok};
    }
    M<double> in_general() const {
        using nodes::in_general;
        return -in_general(operand);
    }
    [[gnu::always_inline]] auto parts() const {
        using nodes::parts;
        return parts(operand);
    }
    template <std::size_t first, class Parts>
    static negation_t rebuilt(const Parts& all) {
        return negation_t(nodes::rebuilt<Operand, first>(all));
    }

private:
    Operand operand;
};

template <class Node>
[[gnu::always_inline]] inline in_line_t in_line(const node_t<Node>& node) {
    return static_cast<const Node&>(node).in_line();
}
template <class Node>
inline M<double> in_general(const node_t<Node>& node) {
    return static_cast<const Node&>(node).in_general();
}

// What an operand becomes in a node. A node must be a temporary of the statement, so one kept in a variable cannot be
// used: that would read its leaves after the statement.
template <class T>
concept starts_node = std::same_as<std::remove_cvref_t<T>, Sr<double>> ||
                      (expression_node<T> && !std::is_lvalue_reference_v<T>);

template <class T>
concept operand = starts_node<T> || std::same_as<std::remove_cvref_t<T>, M<double>> ||
                  std::is_arithmetic_v<std::remove_cvref_t<T>>;

template <class A, class B>
concept operands = operand<A> && operand<B> && (starts_node<A> || starts_node<B>);

template <class T>
[[gnu::always_inline]] inline auto leaf(T&& x) {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::same_as<Plain, M<double>>) {
        return value_leaf{&x};
    } else if constexpr (std::is_arithmetic_v<Plain>) {
        return number_leaf(x);
    } else {
        return Plain(std::move(x));
    }
}

template <class Operation, class A, class B>
[[gnu::always_inline]] inline auto node(A&& a, B&& b) {
    using Left = decltype(leaf(std::forward<A>(a)));
    using Right = decltype(leaf(std::forward<B>(b)));
    return operation_t<Operation, Left, Right>(leaf(std::forward<A>(a)), leaf(std::forward<B>(b)));
}

}  // namespace nodes

template <class Operation, class Left, class Right>
inline constexpr bool is_expression_node<nodes::operation_t<Operation, Left, Right>> = true;
template <class Operand>
inline constexpr bool is_expression_node<nodes::negation_t<Operand>> = true;

// The operators and their names, on subscripted elements, nodes, values and plain numbers.
// clang-format off
template <class A, class B> requires nodes::operands<A, B> [[gnu::always_inline]] inline auto operator+(A&& a, B&& b) { return nodes::node<nodes::add>(std::forward<A>(a), std::forward<B>(b)); }
template <class A, class B> requires nodes::operands<A, B> [[gnu::always_inline]] inline auto operator-(A&& a, B&& b) { return nodes::node<nodes::subtract>(std::forward<A>(a), std::forward<B>(b)); }
template <class A, class B> requires nodes::operands<A, B> [[gnu::always_inline]] inline auto operator*(A&& a, B&& b) { return nodes::node<nodes::multiply>(std::forward<A>(a), std::forward<B>(b)); }
template <class A, class B> requires nodes::operands<A, B> [[gnu::always_inline]] inline auto operator/(A&& a, B&& b) { return nodes::node<nodes::divide>(std::forward<A>(a), std::forward<B>(b)); }
template <class A, class B> requires nodes::operands<A, B> [[gnu::always_inline]] inline auto plus(A&& a, B&& b) { return nodes::node<nodes::named_plus>(std::forward<A>(a), std::forward<B>(b)); }
template <class A, class B> requires nodes::operands<A, B> [[gnu::always_inline]] inline auto minus(A&& a, B&& b) { return nodes::node<nodes::named_minus>(std::forward<A>(a), std::forward<B>(b)); }
template <class A, class B> requires nodes::operands<A, B> [[gnu::always_inline]] inline auto times(A&& a, B&& b) { return nodes::node<nodes::named_times>(std::forward<A>(a), std::forward<B>(b)); }
template <class A, class B> requires nodes::operands<A, B> [[gnu::always_inline]] inline auto mtimes(A&& a, B&& b) { return nodes::node<nodes::named_mtimes>(std::forward<A>(a), std::forward<B>(b)); }
template <class A, class B> requires nodes::operands<A, B> [[gnu::always_inline]] inline auto rdivide(A&& a, B&& b) { return nodes::node<nodes::named_rdivide>(std::forward<A>(a), std::forward<B>(b)); }
template <class A, class B> requires nodes::operands<A, B> [[gnu::always_inline]] inline auto ldivide(A&& a, B&& b) { return nodes::node<nodes::named_ldivide>(std::forward<A>(a), std::forward<B>(b)); }
template <class A, class B> requires nodes::operands<A, B> [[gnu::always_inline]] inline auto operator<(A&& a, B&& b) { return nodes::node<nodes::less>(std::forward<A>(a), std::forward<B>(b)); }
template <class A, class B> requires nodes::operands<A, B> [[gnu::always_inline]] inline auto operator>(A&& a, B&& b) { return nodes::node<nodes::greater>(std::forward<A>(a), std::forward<B>(b)); }
template <class A, class B> requires nodes::operands<A, B> [[gnu::always_inline]] inline auto operator<=(A&& a, B&& b) { return nodes::node<nodes::less_equal>(std::forward<A>(a), std::forward<B>(b)); }
template <class A, class B> requires nodes::operands<A, B> [[gnu::always_inline]] inline auto operator>=(A&& a, B&& b) { return nodes::node<nodes::greater_equal>(std::forward<A>(a), std::forward<B>(b)); }
template <class A, class B> requires nodes::operands<A, B> [[gnu::always_inline]] inline auto operator==(A&& a, B&& b) { return nodes::node<nodes::equal>(std::forward<A>(a), std::forward<B>(b)); }
template <class A, class B> requires nodes::operands<A, B> [[gnu::always_inline]] inline auto operator!=(A&& a, B&& b) { return nodes::node<nodes::not_equal>(std::forward<A>(a), std::forward<B>(b)); }
// clang-format on
template <class A>
requires nodes::starts_node<A> [[gnu::always_inline]] inline auto operator-(A&& a) {
    using Operand = decltype(nodes::leaf(std::forward<A>(a)));
    return nodes::negation_t<Operand>(nodes::leaf(std::forward<A>(a)));
}

}  // namespace arraxis
#pragma GCC visibility pop
