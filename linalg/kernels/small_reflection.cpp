#include "linalg/kernels/small_reflection.h"

#include "arith/engine/processor.h"

inline namespace arraxis {
namespace kernels {

SmallReflection::SmallReflection(double a, double b, double c) {
    const double size = std::abs(a) + std::abs(b) + std::abs(c);
    if (size == 0) return;
    a /= size;
    b /= size;
    c /= size;
    const double length = phase(a) * std::sqrt(a * a + b * b + c * c);
    u2_ = b / (a + length);
    u3_ = c / (a + length);
    v1_ = -(a + length) / length;
    v2_ = -b / length;
    v3_ = -c / length;
    image_ = -length * size;
}

namespace {

// The arithmetic of SmallReflection::apply for vectors whose elements lie in two or three columns, which cannot
// overlap: several rows take one instruction, as wide as the processor has. There is no fused multiply-add, so every
// width gives the same bits.
void reflect_columns(int count, double u2, double u3, double v1, double v2, double v3, double* __restrict x1,
                     double* __restrict x2, double* __restrict x3) {
    if (x3 == nullptr) {
        for (int k = 0; k < count; ++k) {
            const double product = x1[k] + u2 * x2[k];
            x1[k] += product * v1;
            x2[k] += product * v2;
        }
        return;
    }
    for (int k = 0; k < count; ++k) {
        const double product = x1[k] + u2 * x2[k] + u3 * x3[k];
        x1[k] += product * v1;
        x2[k] += product * v2;
        x3[k] += product * v3;
    }
}

}  // namespace

// Reflects `count` vectors that start `stride` elements after each other and have their own elements `apart`.
inline void SmallReflection::apply(double* x, std::ptrdiff_t apart, int order, int count, std::ptrdiff_t stride) const {
    if (stride == 1) {
        return run_widened([&] {
            reflect_columns(count, u2_, u3_, v1_, v2_, v3_, x, x + apart, order == 2 ? nullptr : x + 2 * apart);
        });
    }
    const SmallReflection p = *this;  // a copy cannot overlap the matrix, and so stays in registers
    if (order == 2) {
        for (std::ptrdiff_t k = 0; k < count * stride; k += stride) {
            const double product = x[k] + p.u2_ * x[k + apart];
            x[k] += product * p.v1_;
            x[k + apart] += product * p.v2_;
        }
        return;
    }
    for (std::ptrdiff_t k = 0; k < count * stride; k += stride) {
        const double product = x[k] + p.u2_ * x[k + apart] + p.u3_ * x[k + 2 * apart];
        x[k] += product * p.v1_;
        x[k + apart] += product * p.v2_;
        x[k + 2 * apart] += product * p.v3_;
    }
}

void SmallReflection::apply_to_rows(MatrixView<double> a, int first, int order) const {
    if (!a.empty()) apply(a.row(first).data(), 1, order, a.cols(), a.leading_dimension());
}

void SmallReflection::apply_to_columns(MatrixView<double> a, int first, int order, int step) const {
    if (!a.empty()) apply(a.column(first).data(), step * a.leading_dimension(), order, a.rows(), 1);
}

}  // namespace kernels
}  // namespace arraxis
