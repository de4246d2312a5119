// What the loops of array functions share: walks along a dimension, and scalar expansion.
#pragma once

#include <algorithm>
#include <cstddef>

#include "core/arrays.h"

inline namespace arraxis {

// The numbers of one part of a full array that lie along a dimension, counted from 0.
struct Line {
    double& operator[](int k) const { return first[static_cast<std::ptrdiff_t>(k) * stride]; }

    double* first;
    int stride;
    int length;
};

// The lines of a shape with elements along a 0-based dimension. They are numbered as the elements of a reduction are,
// so line n of an array corresponds to line n of any array whose other sizes are the same.
struct Lines {
    Lines(const Shape& shape, int dim) : length(shape[dim]) {
        for (int other = 0; other < max_dims; ++other) {
            stride *= other < dim ? shape[other] : 1;
            outer *= other > dim ? shape[other] : 1;
        }
    }

    int count() const { return stride * outer; }
    int start(int line) const { return line / stride * stride * length + line % stride; }
    Line of(double* parts, int line) const { return {parts + start(line), stride, length}; }

    // The line that holds a linear position, and the place of the position within that line.
    int line_at(int position) const { return position / stride / length * stride + position % stride; }
    int place_at(int position) const { return position / stride % length; }

    int stride = 1;  // the product of the sizes before the dimension
    int length;
    int outer = 1;  // the product of the sizes after it
};

// Carries a state along every line: step(state, position, k) for each element k in order, with its linear position,
// and then finish(state, line). Lines that lie side by side advance together, so that memory is read in order.
template <class State, class Step, class Finish>
void fold_lines(Lines lines, State initial, Step step, Finish finish) {
    if (lines.stride == 1) {
        for (int line = 0; line < lines.outer; ++line) {
            State state = initial;
            for (int k = 0; k < lines.length; ++k) step(state, line * lines.length + k, k);
            finish(state, line);
        }
        return;
    }
    constexpr int most_abreast = 16384 / sizeof(State);
    State states[most_abreast];
    for (int line = 0; line < lines.count();) {
        const int abreast = std::min(most_abreast, lines.stride - line % lines.stride);
        const int start = lines.start(line);
        std::fill_n(states, abreast, initial);
        for (int k = 0; k < lines.length; ++k) {
            for (int lane = 0; lane < abreast; ++lane) step(states[lane], start + k * lines.stride + lane, k);
        }
        for (int lane = 0; lane < abreast; ++lane) finish(states[lane], line++);
    }
}

// One part of a full operand, read as if a single element were repeated without end.
struct Expanded {
    Expanded(const double* parts, int distance) : first(parts), step(distance) {}
    explicit Expanded(const M<double>& x) : Expanded(x.pr, x.nnz != 1) {}

    const double& operator[](int k) const { return first[k * step]; }

    const double* first;
    int step;  // 1, or 0 for a single element
};

}  // namespace arraxis
