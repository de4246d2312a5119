// Real reflections of order 2 and 3, with which the QR and QZ sweeps chase their bulges.
#pragma once

#include "linalg/kernels/views.h"

inline namespace arraxis {
namespace kernels {

// The reflection that takes (a, b, c) to (image(), 0, 0), where the image has the sign of -a. For three zeros it is the
// identity.
class SmallReflection {
public:
    SmallReflection(double a, double b, double c = 0);

    double image() const { return image_; }

    // Reflects the `order` rows of a that start at `first`. Order 2 is for a reflection that was made without c.
    void apply_to_rows(MatrixView<double> a, int first, int order) const;

    // Reflects column `first` of a and the next ones to the right (a step of 1) or to the left (-1).
    void apply_to_columns(MatrixView<double> a, int first, int order, int step = 1) const;

    // Reflects the columns of a by a run of reflections, in their order: run[i] of order 3 on the columns first + i to
    // first + i + 2, but the last one of order 2 when `ends_in_pair`. Each element meets the arithmetic of
    // apply_to_columns for every reflection in turn, and so gets the same bits, but is loaded and stored once for the
    // whole run, while several blocks of rows go through the reflections side by side.
    static void apply_run_to_columns(const SmallReflection* run, int count, bool ends_in_pair, MatrixView<double> a,
                                     int first);

private:
    template <int strips>
    static void apply_run_to_strips(const SmallReflection* run, int count, bool ends_in_pair, double* x,
                                    std::ptrdiff_t apart);

    void apply(double* x, std::ptrdiff_t apart, int order, int count, std::ptrdiff_t stride) const;

    // The matrix is I + v u', where u starts with 1.
    double u2_ = 0;
    double u3_ = 0;
    double v1_ = 0;
    double v2_ = 0;
    double v3_ = 0;
    double image_ = 0;
};

}  // namespace kernels
}  // namespace arraxis
