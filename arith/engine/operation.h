// What the engine knows of an operation: a row of its table.
#pragma once

#include "arith/engine/engine.h"
#include "arith/loops.h"

inline namespace arraxis {

// The parts of full data; real data have no imaginary ones.
struct Parts {
    double* re;
    double* im;
};

// An operand of an elementwise loop. The imaginary parts of a real one read as 0.
struct Operand {
    Complex operator[](int k) const { return {re[k], im[k]}; }

    Expanded re;
    Expanded im;
    bool complex;
};

using RealLoop = void(Expanded x, Expanded y, double* out, int count);
using ComplexLoop = void(const Operand& x, const Operand& y, Parts out, int count);

// An operation on real numbers, for one pair and for many. One that takes a single operand ignores y.
struct RealKernel {
    double (*element)(double x, double y) = nullptr;
    RealLoop* loop = nullptr;
};

// Which real operands have no real result; NaN is never among them.
struct Domain {
    bool (*excludes)(double x, double y) = nullptr;
    bool (*excludes_any)(Expanded x, Expanded y, int count) = nullptr;
};

// The work of an operation along a dimension.
struct LineJob {
    Lines lines;
    Parts in;
    Parts out;
    const double* parameters;  // the tolerance, or the coordinates
    double* positions;         // of the extremes, counted from 1; null when they are not wanted
};

using LineKernel = void(const LineJob& job);

enum class ResultClass {
    real,
    mask,
    numeric,  // complex when an operand is, or lies outside the domain
};

// The length of a line of the result.
enum class Extent { one, one_less, same };

struct Operation {
    Op code;
    const char* name;
    ResultClass result;

    RealKernel real = {};
    ComplexLoop* complex = nullptr;  // without one, only the real parts are read
    Domain domain = {};

    LineKernel* along = nullptr;
    Extent extent = Extent::same;
};

inline constexpr int op_count = static_cast<int>(Op::mxor) + 1;

[[gnu::visibility("hidden")]] extern const std::array<Operation, op_count> operations;

inline const Operation& operation_of(Op code) { return operations[static_cast<int>(code)]; }

inline bool op_is_logical(const Operation& operation) { return operation.result == ResultClass::mask; }

// Whether op_core serves the operands by its step for short ones; and what its frame, the general path, gives.
bool short_operands_served(Op code, const M<double>& a, const M<double>& b);
M<double> op_in_general(Op code, const M<double>& a, const M<double>& b);

}  // namespace arraxis
