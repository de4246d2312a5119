#include "linalg/kernels/small_reflection.h"

#include <immintrin.h>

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

// The blocks of 4 rows that a run of reflections takes side by side.
constexpr int run_strips = 4;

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

// A run streams through the columns: before run[i] the columns first + i and first + i + 1 are held in registers, for
// 4 rows of each strip, and first + i + 2 is loaded; after it column first + i has met all its reflections and is
// stored. A reflection's arithmetic waits on the one before, so several strips go side by side to keep the processor
// busy. There is no fused multiply-add, so the bits are those of the loops above.
template <int strips>
__attribute__((target("avx2"))) void SmallReflection::apply_run_to_strips(const SmallReflection* run, int count,
                                                                          bool ends_in_pair, double* x,
                                                                          std::ptrdiff_t apart) {
    __m256d near[strips], middle[strips];
#pragma GCC unroll 16
    for (int s = 0; s < strips; ++s) {
        near[s] = _mm256_loadu_pd(x + 4 * s);
        middle[s] = _mm256_loadu_pd(x + apart + 4 * s);
    }
    const int triples = ends_in_pair ? count - 1 : count;
    for (int i = 0; i < triples; ++i) {
        double* const column = x + i * apart;
        const SmallReflection& p = run[i];
        const __m256d u2 = _mm256_broadcast_sd(&p.u2_), u3 = _mm256_broadcast_sd(&p.u3_),
                      v1 = _mm256_broadcast_sd(&p.v1_), v2 = _mm256_broadcast_sd(&p.v2_),
                      v3 = _mm256_broadcast_sd(&p.v3_);
        // The next strips' rows of the column to load, which lie a leading dimension away from these.
        for (int line = 0; line < strips; line += 2)
            _mm_prefetch(column + 2 * apart + 4 * (strips + line), _MM_HINT_T0);
#pragma GCC unroll 16
        for (int s = 0; s < strips; ++s) {
            const __m256d far = _mm256_loadu_pd(column + 2 * apart + 4 * s);
            const __m256d product =
                _mm256_add_pd(_mm256_add_pd(near[s], _mm256_mul_pd(u2, middle[s])), _mm256_mul_pd(u3, far));
            _mm256_storeu_pd(column + 4 * s, _mm256_add_pd(near[s], _mm256_mul_pd(product, v1)));
            near[s] = _mm256_add_pd(middle[s], _mm256_mul_pd(product, v2));
            middle[s] = _mm256_add_pd(far, _mm256_mul_pd(product, v3));
        }
    }
    double* const column = x + triples * apart;
    if (ends_in_pair) {
        const SmallReflection& p = run[triples];
        const __m256d u2 = _mm256_broadcast_sd(&p.u2_), v1 = _mm256_broadcast_sd(&p.v1_),
                      v2 = _mm256_broadcast_sd(&p.v2_);
#pragma GCC unroll 16
        for (int s = 0; s < strips; ++s) {
            const __m256d product = _mm256_add_pd(near[s], _mm256_mul_pd(u2, middle[s]));
            near[s] = _mm256_add_pd(near[s], _mm256_mul_pd(product, v1));
            middle[s] = _mm256_add_pd(middle[s], _mm256_mul_pd(product, v2));
        }
    }
#pragma GCC unroll 16
    for (int s = 0; s < strips; ++s) {
        _mm256_storeu_pd(column + 4 * s, near[s]);
        _mm256_storeu_pd(column + apart + 4 * s, middle[s]);
    }
}

void SmallReflection::apply_run_to_columns(const SmallReflection* run, int count, bool ends_in_pair,
                                           MatrixView<double> a, int first) {
    if (count == 0 || a.empty()) return;
    const std::ptrdiff_t apart = a.leading_dimension();
    int row = 1;
    if (has_avx2()) {
        constexpr int wide = 4 * run_strips;
        for (; row + wide - 1 <= a.rows(); row += wide) {
            apply_run_to_strips<run_strips>(run, count, ends_in_pair, &a(row, first), apart);
        }
        for (; row + 3 <= a.rows(); row += 4) apply_run_to_strips<1>(run, count, ends_in_pair, &a(row, first), apart);
    }
    const MatrixView<double> rest = a.block(row, a.rows(), 1, a.cols());
    for (int i = 0; i < count; ++i) run[i].apply_to_columns(rest, first + i, ends_in_pair && i == count - 1 ? 2 : 3);
}

}  // namespace kernels
}  // namespace arraxis
