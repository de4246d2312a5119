// Every exported function behind one way of calling it.
#pragma once

#include <deque>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

#include "tests/support/address_space.h"
#include "tests/support/fixture.h"

// Hands out the arguments of one call in order. A cell takes up several of the given values, and the variables
// that are passed by address all hold the last one. They are made outside any limit on the address space, which holds
// again from the call on.
class Arguments {
public:
    static constexpr int values_in_cell = 3;

    Arguments(std::span<const Array> values, int cell_length, OutsideAddressSpaceLimit* outside_limit = nullptr)
        : values_(values), cell_length_(cell_length), outside_limit_(outside_limit) {}

    void starting_call() {
        if (outside_limit_) outside_limit_->impose();
    }

    template <class Parameter>
    decltype(auto) next() {
        using Plain = std::remove_cvref_t<Parameter>;
        if constexpr (std::is_same_v<Plain, i_o_t>) return (i_o);
        if constexpr (std::is_same_v<Plain, Array>) return arrays_.emplace_back(values_[used_++]);
        if constexpr (std::is_same_v<Plain, Array*>) return &arrays_.emplace_back(values_.back());
        if constexpr (std::is_same_v<Plain, Cell>) return next_cell();
        if constexpr (std::is_same_v<Plain, Mr<double>>) return arrays_.emplace_back();
        if constexpr (std::is_same_v<Plain, Mr<Array>>) return cells_.emplace_back();
        if constexpr (std::is_same_v<Parameter, double>) return values_[used_++][1];
        if constexpr (std::is_same_v<Parameter, double&>) return (number_);
    }

    template <class Parameter, class Plain = std::remove_cvref_t<Parameter>>
    static constexpr int values_in =
        std::is_same_v<Plain, Cell> ? values_in_cell
                                    : std::is_same_v<Plain, Array> || std::is_same_v<Parameter, double>;

private:
    Cell& next_cell() {
        Cell& cell = cells_.emplace_back(0, 1, cell_length_);
        std::copy_n(&values_[used_], cell_length_, cell.addr());
        used_ += values_in_cell;
        return cell;
    }

    std::span<const Array> values_;
    int cell_length_;
    OutsideAddressSpaceLimit* outside_limit_;
    int used_ = 0;
    std::deque<Array> arrays_;
    std::deque<Cell> cells_;
    double number_ = 0;
};

struct Function {
    const char* signature;
    int value_count;
    bool takes_cell;
    void (*address)();
    void (*call)(void (*address)(), Arguments& arguments);
};

template <class... Parameters>
struct Taking {
    static Function function(const char* signature, Array (*address)(Parameters...)) { return row(signature, address); }

    template <class Result>
    static Function function(const char* signature, Result (*address)(Parameters...)) {
        return row(signature, address);
    }

private:
    // A list in braces is evaluated in order, unlike the arguments of a call.
    template <class Result>
    static Function row(const char* signature, Result (*address)(Parameters...)) {
        const auto call = [](void (*erased)(), [[maybe_unused]] Arguments& arguments) {
            std::tuple<decltype(arguments.next<Parameters>())...> values{arguments.next<Parameters>()...};
            arguments.starting_call();
            std::apply(reinterpret_cast<Result (*)(Parameters...)>(erased), values);
        };
        return {signature, (0 + ... + Arguments::values_in<Parameters>)+(... || std::is_pointer_v<Parameters>),
                (... || std::is_same_v<std::remove_cvref_t<Parameters>, Cell>), reinterpret_cast<void (*)()>(address),
                call};
    }
};

extern const std::vector<Function> call_table;
