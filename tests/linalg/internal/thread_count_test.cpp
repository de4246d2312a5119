// Products and factorisations give the same bits whatever count of threads they may share their work out over.
#include <functional>
#include <vector>

#include "arith/blas_threads.h"
#include "platform/process.h"
#include "tests/linalg/matrices.h"

namespace {

using ThreadCounts = RuntimeTest;

// Large enough for the blocked kernels, for the LU factorisation in panels and for products that go out in parts.
#ifdef SANITIZED_BUILD
constexpr int order = 130;
#else
constexpr int order = 210;
#endif

using Outputs = std::function<std::vector<Array>(const Array&)>;
using OneOutput = M<double> (*)(M<double>);
using TwoOutputs = M<double> (*)(M<double>, i_o_t, Mr<double>, Mr<double>);
using ThreeOutputs = M<double> (*)(M<double>, i_o_t, Mr<double>, Mr<double>, Mr<double>);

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

// The pointer type of the parameter selects the overload: qr passed here is the form with pivots,
// and qr passed to two_outputs the one without.
Outputs three_outputs(ThreeOutputs f) {
    return [f](const Array& x) {
        Array first, second, third;
        f(x, i_o, first, second, third);
        return std::vector{first, second, third};
    };
}

// Some of the functions in the table hold h or v by reference, so an entry must not outlive the
// turn of the loop that made it.
struct Factorisation {
    const char* name;
    Array operand;
    Outputs outputs;
};

TEST_F(ThreadCounts, ProductsAndFactorisationsGiveTheBitsOfOneThread) {
    for (const bool complex : {false, true}) {
        const Array a = random_matrix(order, order, complex);
        const Array h = plus(a, adjoint(a)), v = random_matrix(order, 1, complex);
        // a'a has no negative eigenvalue, and adding the order times the identity moves them all
        // well above zero, as chol needs.
        const Array g = plus(product(adjoint(a), a), scaled(order, identity(order)));
        // Rounding may leave g not quite hermitian. In the sum with its adjoint, mirrored elements
        // are conjugates to the last bit.
        const Array p = plus(g, adjoint(g));
        const std::vector<Factorisation> table = {
            {"a * b", a, [&](const Array& x) { return std::vector{mtimes(x, h)}; }},
            {"a' * b", a, [&](const Array& x) { return std::vector{mtimes(ctranspose(x), h)}; }},
            {"a * x", a, [&](const Array& x) { return std::vector{mtimes(x, v)}; }},
            {"eig of a hermitian matrix", h, two_outputs(eig)},
            {"eig", a, two_outputs(eig)},
            {"svd", a, three_outputs(svd)},
            {"chol", p, one_output(chol)},
            {"qr", a, two_outputs(qr)},
            {"qr with pivots", a, three_outputs(qr)},
            {"hess", a, two_outputs(hess)},
            {"schur", a, two_outputs(schur)},
            {"lu", a, three_outputs(lu)},
            {"inv", a, one_output(inv)},
            {"mldivide", a, [&](const Array& x) { return std::vector{mldivide(x, h)}; }},
        };
        for (const auto& [name, operand, outputs_of] : table) {
            SCOPED_TRACE(std::string(name) + (complex ? ", complex" : ", real"));
            // The reference is made anew for each entry, and the count has to be put back to 1
            // first, as the loop below leaves it at another.
            set_blas_threads(1);
            const std::vector<Array> expected = outputs_of(operand);
            for (const int threads : {2, 4, platform::processors()}) {
                set_blas_threads(threads);
                const std::vector<Array> found = outputs_of(operand);
                for (std::size_t k = 0; k < expected.size(); ++k) {
                    // There is no tolerance here: sums taken in another order round differently,
                    // so a split of the work that depended on the count of threads would show.
                    EXPECT_TRUE(identical(found[k], expected[k])) << threads << " threads, output " << k + 1;
                }
            }
        }
    }
    // The count holds until it is set again, so the last one of the loop would otherwise carry
    // over into tests that run later.
    set_blas_threads(0);
}

}  // namespace
