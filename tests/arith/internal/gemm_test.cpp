// The split-complex product with the options that the operator does not use.
#include "arith/gemm.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Parts = std::array<double, 3>;

// Each case is c := 2 op(a) b + beta c for a row a and a 2-by-2 b, with a gap between the two elements of c.
TEST(Gemm, ScalesAndAccumulatesTheGivenParts) {
    const double ar[] = {1, 2}, ai[] = {0, 1}, br[] = {1, 0, 1, 1}, bi[] = {0, 3, 0, 0};
    const struct {
        const double *ai, *bi;
        double beta, start;
        Parts re, im;
    } cases[] = {
        {ai, bi, 10, 1, {6, 1, 16}, {22, 1, 12}},
        {ai, nullptr, 10, 1, {12, 1, 16}, {10, 1, 12}},
        {nullptr, bi, 10, 1, {12, 1, 16}, {22, 1, 10}},
        {nullptr, nullptr, 10, 1, {12, 1, 16}, {10, 1, 10}},
        {ai, bi, 0, INFINITY, {-4, INFINITY, 6}, {12, INFINITY, 2}},
        {nullptr, nullptr, 0, INFINITY, {2, INFINITY, 6}, {0, INFINITY, 0}},
    };
    const int one = 1, two = 2;
    const double alpha = 2;
    for (const auto& row : cases) {
        for (const bool transposed : {false, true}) {
            const auto multiply = [&](double* re, double* im) {
                cmat_gemm(transposed ? "T" : "N", "N", &one, &two, &two, &alpha, ar, row.ai, transposed ? &two : &one,
                          br, row.bi, &two, &row.beta, re, im, &two);
            };
            Parts re{row.start, row.start, row.start}, im = re, re_alone = re;
            multiply(re.data(), im.data());
            multiply(re_alone.data(), nullptr);
            EXPECT_EQ(re, row.re);
            EXPECT_EQ(im, row.im);
            EXPECT_EQ(re_alone, row.re);
        }
    }
}

}  // namespace
