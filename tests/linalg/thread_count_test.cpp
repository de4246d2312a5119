// The factorisations give the same bits whatever count of threads the BLAS is set to use.
#include <functional>
#include <vector>

#include "tests/linalg/matrices.h"

extern "C" int openblas_get_num_threads();
// The count is a setting of the whole process, so the test below reads it first and puts it back
// at the end.
extern "C" void openblas_set_num_threads(int threads);

namespace {

using ThreadCounts = RuntimeTest;

// Large enough for the blocked kernels and for products that the BLAS would share out.
#ifdef SANITIZED_BUILD
constexpr int order = 130;
#else
constexpr int order = 210;
#endif

using Outputs = std::function<std::vector<Array>(const Array&)>;
using OneOutput = M<double> (*)(M<double>);
using TwoOutputs = M<double> (*)(M<double>, i_o_t, Mr<double>, Mr<double>);
using ThreeOutputs = M<double> (*)(M<double>, i_o_t, Mr<double>, Mr<double>, Mr<double>);

// The parameter type selects one overload: eig or svd alone names several, and only a pointer of a
// given signature tells which is meant. The wrappers then give each factorisation the same shape,
// from one operand to a list of outputs.
Outputs one_output(OneOutput f) {
    return [f](const Array& x) { return std::vector{f(x)}; };
}

Outputs two_outputs(TwoOutputs f) {
    return [f](const Array& x) {
        Array first, second;
        f(x, i_o, first, second);
        return std::vector{first, second};
    };
}

Outputs three_outputs(ThreeOutputs f) {
    return [f](const Array& x) {
        Array first, second, third;
        f(x, i_o, first, second, third);
        return std::vector{first, second, third};
    };
}

struct Factorisation {
    const char* name;
    Array operand;
    Outputs outputs;
    bool complex_only = false;  // the real forms leave their sharing to the BLAS or are its own LAPACK's
};

TEST_F(ThreadCounts, FactorisationsGiveTheBitsOfOneThread) {
    const int threads = openblas_get_num_threads();
    for (const bool complex : {false, true}) {
        const Array a = random_matrix(order, order, complex);
        const Array h = plus(a, adjoint(a));
        // a' * a plus a positive multiple of the identity is positive definite, as chol requires.
        // Adding the adjoint afterwards makes p exactly hermitian even where the two halves of the
        // product rounded differently.
        const Array g = plus(product(adjoint(a), a), scaled(order, identity(order)));
        const Array p = plus(g, adjoint(g));
        // The mldivide entry holds h by reference, so the table must not outlive this pass of the
        // loop.
        const std::vector<Factorisation> table = {
            {"eig of a hermitian matrix", h, two_outputs(eig)},
            {"eig", a, two_outputs(eig)},
            {"svd", a, three_outputs(svd)},
            {"chol", p, one_output(chol), true},
            {"qr", a, two_outputs(qr)},
            {"qr with pivots", a, three_outputs(qr)},
            {"hess", a, two_outputs(hess)},
            {"schur", a, two_outputs(schur)},
            {"lu", a, three_outputs(lu), true},
            {"inv", a, one_output(inv), true},
            {"mldivide", a, [&](const Array& x) { return std::vector{mldivide(x, h)}; }, true},
        };
        for (const auto& [name, operand, outputs_of, complex_only] : table) {
            if (complex_only && !complex) continue;
            SCOPED_TRACE(std::string(name) + (complex ? ", complex" : ", real"));
            // One thread gives the reference, and three are compared with it. Equality is of bits,
            // since a tolerance would hide sums taken in another order.
            openblas_set_num_threads(1);
            const std::vector<Array> expected = outputs_of(operand);
            openblas_set_num_threads(3);
            const std::vector<Array> found = outputs_of(operand);
            for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_TRUE(identical(found[k], expected[k])) << k + 1;
        }
    }
    openblas_set_num_threads(threads);
}

}  // namespace
