// Statements on single elements. An operator that has a subscripted element a(i, j), or another such expression, among
// its operands gives a node rather than a value. The statement evaluates the node once, where it stores the result:
// in an element, in a variable, or in the value that a function is given. So a node lasts for one statement, and one
// kept in `auto` cannot be used.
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

// A node's value as computed where the statement stands: ok when every leaf was one real number of a full array, in
// range, and the program may compute in line.
struct in_line_t {
    double value;
    bool ok;
};

// How many evaluations went the general way. Only that way counts, so that the statements pay nothing for it.
inline std::atomic<unsigned long> evaluations_in_general;

// The operations, by how two real numbers combine and by the function that combines two values: the operator, or the
// named function, that the program wrote. A comparison gives a truth value, and so a mask.
using Value = const M<double>&;
struct add {
    static double numbers(double x, double y) { return x + y; }
    static M<double> values(Value a, Value b) { return a + b; }
};
struct subtract {
    static double numbers(double x, double y) { return x - y; }
    static M<double> values(Value a, Value b) { return a - b; }
};
struct multiply {
    static double numbers(double x, double y) { return x * y; }
    static M<double> values(Value a, Value b) { return a * b; }
};
struct divide {
    static double numbers(double x, double y) { return x / y; }
    static M<double> values(Value a, Value b) { return a / b; }
};
struct named_plus : add {
    static M<double> values(Value a, Value b) { return plus(a, b); }
};
struct named_minus : subtract {
    static M<double> values(Value a, Value b) { return minus(a, b); }
};
struct named_times : multiply {
    static M<double> values(Value a, Value b) { return times(a, b); }
};
struct named_mtimes : multiply {
    static M<double> values(Value a, Value b) { return mtimes(a, b); }
};
struct named_rdivide : divide {
    static M<double> values(Value a, Value b) { return rdivide(a, b); }
};
struct named_ldivide {
    static double numbers(double x, double y) { return y / x; }
    static M<double> values(Value a, Value b) { return ldivide(a, b); }
};
struct less {
    static bool numbers(double x, double y) { return x < y; }
    static M<double> values(Value a, Value b) { return a < b; }
};
struct greater {
    static bool numbers(double x, double y) { return x > y; }
    static M<double> values(Value a, Value b) { return a > b; }
};
struct less_equal {
    static bool numbers(double x, double y) { return x <= y; }
    static M<double> values(Value a, Value b) { return a <= b; }
};
struct greater_equal {
    static bool numbers(double x, double y) { return x >= y; }
    static M<double> values(Value a, Value b) { return a >= b; }
};
struct equal {
    static bool numbers(double x, double y) { return x == y; }
    static M<double> values(Value a, Value b) { return a == b; }
};
struct not_equal {
    static bool numbers(double x, double y) { return x != y; }
    static M<double> values(Value a, Value b) { return a != b; }
};

template <class Node>
class node_t;

// The leaves of a node: an element by its array and 0-based positions, a value by address, a number by value. Each
// is computed in line, read as operators on values read it, and taken apart into plain numbers and addresses and
// rebuilt from them: the general path takes a node by its parts, so that no node needs a place in memory on the way.
struct leaves {
    using Element = Sr<double>;
    using Pointer = const M<double>*;

    [[gnu::always_inline]] static in_line_t in_line(const Element& element) {
        const int position = Element::element_position(*element.base, element.nidx, element.sub);
        if (position < 0 || element.base->pi || Element::scalar_so_far(*element.base)) [[unlikely]] {
            return {0, false};
        }
        return {element.base->pr[position], true};
    }
    [[gnu::always_inline]] static in_line_t in_line(Pointer value) {
        if (!is_real_number(*value)) [[unlikely]] {
            return {0, false};
        }
        return {*value->pr, true};
    }
    [[gnu::always_inline]] static in_line_t in_line(double number) { return {number, true}; }
    template <class Node>
    [[gnu::always_inline]] static in_line_t in_line(const node_t<Node>& node) {
        return static_cast<const Node&>(node).in_line();
    }

    // A call evaluates its arguments in the compiler's order, and so reads the leaves and raises their errors in the
    // order in which operators on values do.
    static M<double> in_general(const Element& element) { return M<double>(element); }
    static const M<double>& in_general(Pointer value) { return *value; }
    static M<double> in_general(double number) { return M<double>(number); }
    template <class Node>
    static M<double> in_general(const node_t<Node>& node) {
        return static_cast<const Node&>(node).in_general();
    }

    [[gnu::always_inline]] static auto parts(const Element& e) {
        return std::tuple(e.base, e.nidx, e.sub[0], e.sub[1], e.sub[2], e.sub[3]);
    }
    [[gnu::always_inline]] static auto parts(Pointer value) { return std::tuple(value); }
    [[gnu::always_inline]] static auto parts(double number) { return std::tuple(number); }
    template <class Node>
    [[gnu::always_inline]] static auto parts(const node_t<Node>& node) {
        return static_cast<const Node&>(node).parts();
    }

    template <class Leaf>
    static constexpr std::size_t part_count = std::tuple_size_v<decltype(parts(std::declval<const Leaf&>()))>;

    template <class Leaf, std::size_t first, class Parts>
    static Leaf rebuilt(const Parts& all) {
        if constexpr (std::is_same_v<Leaf, Element>) {
            return Element::from_parts(std::get<first>(all), std::get<first + 1>(all), std::get<first + 2>(all),
                                       std::get<first + 3>(all), std::get<first + 4>(all), std::get<first + 5>(all));
        } else if constexpr (std::is_same_v<Leaf, Pointer> || std::is_same_v<Leaf, double>) {
            return std::get<first>(all);
        } else {
            return Leaf::template rebuilt<first>(all);
        }
    }

    // What an operand becomes in a node.
    template <class T>
    [[gnu::always_inline]] static auto of(T&& x) {
        using Plain = std::remove_cvref_t<T>;
        if constexpr (std::same_as<Plain, M<double>>) {
            return Pointer{&x};
        } else if constexpr (std::is_arithmetic_v<Plain>) {
            return static_cast<double>(x);
        } else {
            return Plain(std::move(x));
        }
    }
};

// What every node has: it is converted or stored once, as a temporary of the statement that made it.
template <class Node>
class node_t {
public:
    // The value that a function is given.
    [[gnu::always_inline]] operator M<double>() && {
        const in_line_t result = self().in_line();
        return result.ok ? real_number(result.value, Node::flags) : std::move(*this).in_general_by_parts();
    }

    // The general path: the operands rebuilt as values, and the program's operators applied to them node by node.
    [[gnu::always_inline]] M<double> in_general_by_parts() && {
        return std::apply([](auto... all) { return general(all...); }, leaves::parts(self()));
    }

    // Writes the node through a subscript, by assignment in general.
    [[gnu::always_inline]] static void store_in_general(const Sr<double>& target, Node&& node) {
        std::apply([](auto... all) { store(all...); }, std::tuple_cat(leaves::parts(target), leaves::parts(node)));
    }

private:
    Node& self() { return static_cast<Node&>(*this); }

    template <class... Parts>
    [[gnu::noinline, gnu::cold]] static M<double> general(Parts... all) {
        evaluations_in_general.fetch_add(1, std::memory_order_relaxed);
        return leaves::rebuilt<Node, 0>(std::tuple(all...)).in_general();
    }

    template <class... Parts>
    [[gnu::noinline, gnu::cold]] static void store(Parts... all) {
        const std::tuple<Parts...> parts(all...);
        Sr<double> target = leaves::rebuilt<Sr<double>, 0>(parts);
        evaluations_in_general.fetch_add(1, std::memory_order_relaxed);
        target = leaves::rebuilt<Node, leaves::part_count<Sr<double>>>(parts).in_general();
    }
};

// a op b. The operands are computed in the order of the tree, and each result is rounded on its own.
template <class Operation, class Left, class Right>
class operation_t : public node_t<operation_t<Operation, Left, Right>> {
public:
    static constexpr unsigned flags =
        std::is_same_v<decltype(Operation::numbers(0, 0)), bool> ? unsigned{logical_bit} : 0u;

    [[gnu::always_inline]] operation_t(Left a, Right b) : left(a), right(b) {}

    [[gnu::always_inline]] in_line_t in_line() const {
        const in_line_t a = leaves::in_line(left), b = leaves::in_line(right);
        const double value = static_cast<double>(Operation::numbers(a.value, b.value));
        return {rounded(value), computes_in_line && (a.ok & b.ok)};
    }
    M<double> in_general() const { return Operation::values(leaves::in_general(left), leaves::in_general(right)); }
    [[gnu::always_inline]] auto parts() const { return std::tuple_cat(leaves::parts(left), leaves::parts(right)); }
    template <std::size_t first, class Parts>
    static operation_t rebuilt(const Parts& all) {
        return {leaves::rebuilt<Left, first>(all), leaves::rebuilt<Right, first + leaves::part_count<Left>>(all)};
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

    [[gnu::always_inline]] explicit negation_t(Operand a) : operand(a) {}

    [[gnu::always_inline]] in_line_t in_line() const {
        const in_line_t a = leaves::in_line(operand);
        return {-a.value, computes_in_line && a.ok};
    }
    M<double> in_general() const { return -leaves::in_general(operand); }
    [[gnu::always_inline]] auto parts() const { return leaves::parts(operand); }
    template <std::size_t first, class Parts>
    static negation_t rebuilt(const Parts& all) {
        return negation_t(leaves::rebuilt<Operand, first>(all));
    }

private:
    Operand operand;
};

// The operands that make a node: a subscripted element or a node, with each other, values or plain numbers. A node
// held in a variable is no operand, as it would be read after its statement.
template <class T>
concept starts_node = std::same_as<std::remove_cvref_t<T>, Sr<double>> ||
    (expression_node<T> && !std::is_lvalue_reference_v<T>);
template <class T>
concept operand =
    starts_node<T> || std::same_as<std::remove_cvref_t<T>, M<double>> || std::is_arithmetic_v<std::remove_cvref_t<T>>;
template <class A, class B>
concept operands = operand<A> && operand<B> &&(starts_node<A> || starts_node<B>);

template <class Operation>
struct make {
    template <class A, class B>
    [[gnu::always_inline]] static auto node(A&& a, B&& b) {
        using Left = decltype(leaves::of(std::forward<A>(a)));
        using Right = decltype(leaves::of(std::forward<B>(b)));
        return operation_t<Operation, Left, Right>(leaves::of(std::forward<A>(a)), leaves::of(std::forward<B>(b)));
    }
};

}  // namespace nodes

template <class Operation, class Left, class Right>
inline constexpr bool is_expression_node<nodes::operation_t<Operation, Left, Right>> = true;
template <class Operand>
inline constexpr bool is_expression_node<nodes::negation_t<Operand>> = true;

// -a, a + b, a - b, a * b, a / b, the comparisons, and plus, minus, times, mtimes, rdivide and ldivide, on subscripted
// elements and on nodes, with values and plain numbers.
template <class A>
requires nodes::starts_node<A>
[[gnu::always_inline]] inline auto operator-(A&& a) {
    return nodes::negation_t<decltype(nodes::leaves::of(std::forward<A>(a)))>(nodes::leaves::of(std::forward<A>(a)));
}
#define ARRAXIS_NODE_OPERATOR(name, operation)                                              \
    template <class A, class B>                                                             \
    requires nodes::operands<A, B>                                                          \
    [[gnu::always_inline]] inline auto name(A&& a, B&& b) {                                 \
        return nodes::make<nodes::operation>::node(std::forward<A>(a), std::forward<B>(b)); \
    }
ARRAXIS_NODE_OPERATOR(operator+, add)
ARRAXIS_NODE_OPERATOR(operator-, subtract)
ARRAXIS_NODE_OPERATOR(operator*, multiply)
ARRAXIS_NODE_OPERATOR(operator/, divide)
ARRAXIS_NODE_OPERATOR(plus, named_plus)
ARRAXIS_NODE_OPERATOR(minus, named_minus)
ARRAXIS_NODE_OPERATOR(times, named_times)
ARRAXIS_NODE_OPERATOR(mtimes, named_mtimes)
ARRAXIS_NODE_OPERATOR(rdivide, named_rdivide)
ARRAXIS_NODE_OPERATOR(ldivide, named_ldivide)
ARRAXIS_NODE_OPERATOR(operator<, less)
ARRAXIS_NODE_OPERATOR(operator>, greater)
ARRAXIS_NODE_OPERATOR(operator<=, less_equal)
ARRAXIS_NODE_OPERATOR(operator>=, greater_equal)
ARRAXIS_NODE_OPERATOR(operator==, equal)
ARRAXIS_NODE_OPERATOR(operator!=, not_equal)
#undef ARRAXIS_NODE_OPERATOR

}  // namespace arraxis
#pragma GCC visibility pop
