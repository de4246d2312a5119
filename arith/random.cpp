// The random numbers of a program: the generators in use, and the reading and setting of their states.
#include <array>
#include <cmath>

#include "arith/fill_rule.h"
#include "arith/generators.h"
#include "arraxis/filled.h"
#include "core/arrays.h"
#include "core/locks.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"

// Draws uniform and normal random numbers from one shared set of generator states, and reads or
// sets those states. A first argument that is the text "state" or "seed" leads to the states; any
// other is taken as a size and goes down the overloads to eye01, with a fill rule for the
// distribution. Scalar uniform draws come from whichever of two generators is selected, normal
// ones from a third state of their own. The functions that touch the states after construction
// take random_lock themselves.
inline namespace arraxis {
namespace {

// Guarded by random_lock, which is never held while a value is made or an error is raised.
struct Generators {
    // The seed 0 stands for the default seed in lehmer_set, so the sequences are the same in every
    // run until a program sets a state.
    Generators() {
        rand_state_init(&rand_state, 0);
        lehmer_set(&rand_seed, 0);
        lehmer_set(&randn_seed, 0);
    }

    rand_state_t rand_state;
    double rand_seed;
    double randn_seed;
    // Whether randM() draws from rand_state or from rand_seed. Setting a state or a seed for randM
    // switches it; randn does not look at it.
    bool rand_use_state = true;
} generators;

enum class Keyword { none, state, seed };

Keyword keyword_of(const M<double>& argument) {
    constexpr int longest_text = 2047;
    const std::string text = text_of(argument, longest_text);
    return text == "state" ? Keyword::state : text == "seed" ? Keyword::seed : Keyword::none;
}

// Copies the state into a plain array under the lock, so that the caller can build its M value
// after the lock is released.
std::array<double, rand_state_vector_length> state_vector() {
    const LockGuard guard(random_lock);
    std::array<double, rand_state_vector_length> vector;
    rand_state_get(&generators.rand_state, vector.data());
    return vector;
}

// Takes a reference so that the state is read under the lock; a parameter by value would be read
// before the lock is taken.
double seed_of(const double& generator) {
    const LockGuard guard(random_lock);
    return lehmer_get(&generator);
}

// Selects the subtract-with-borrow generator, and returns whether the full value was a seed or a state for it.
bool select_state(const M<double>& state) {
    // The value must be full, because its elements are read straight from pr: 35 of them are a
    // state, one is a seed.
    const LockGuard guard(random_lock);
    generators.rand_use_state = true;
    if (state.size() == rand_state_vector_length) return rand_state_set(&generators.rand_state, state.pr);
    if (state.size() == 1) rand_state_init(&generators.rand_state, *state.pr);
    return state.size() == 1;
}

// Seeding the multiplicative generator of randM also selects it.
void set_seed(double& generator, const M<double>& seed) {
    // Checked before the lock is taken, since an error must not be raised while it is held. The
    // generator keeps its state.
    if (seed.size() == 0) return report("%s.r(): matrix is empty", seed);
    const LockGuard guard(random_lock);
    lehmer_set(&generator, first_value(seed));
    // Compares addresses, so callers must pass the member itself and not a copy. Seeding randn
    // leaves the selection alone.
    if (&generator == &generators.rand_seed) generators.rand_use_state = false;
}

// Marsaglia's polar method. It could give a second deviate, but the sequence that programs know leaves that out.
double randn_polar() {
    const LockGuard guard(random_lock);
    while (true) {
        const double u = 2 * lehmer_next(&generators.randn_seed) - 1;
        const double w = 2 * lehmer_next(&generators.randn_seed) - 1;
        const double square = u * u + w * w;
        // Points outside the unit circle are drawn again, and so is the origin, where the
        // logarithm is infinite. Draws of 0.75 and 0.75 give u = w = 0.5 and square = 0.5, and so
        // 0.5 * sqrt(2.7726), about 0.833.
        if (square > 0 && square <= 1) return u * std::sqrt(-2 * std::log(square) / square);
    }
}

}  // namespace

double randM() {
    const LockGuard guard(random_lock);
    return generators.rand_use_state ? rand_state_next(&generators.rand_state) : lehmer_next(&generators.rand_seed);
}

M<double> randM(const M<double>& sizes) {
    return unwinding_refusals([&]() -> M<double> {
        switch (keyword_of(sizes)) {
            case Keyword::state: return column_of(state_vector());
            case Keyword::seed: return seed_of(generators.rand_seed);
            default: return randM(sizes, sizes, one_M);
        }
    });
}

M<double> randM(const M<double>& rows, const M<double>& cols) {
    return unwinding_refusals([&]() -> M<double> {
        const Keyword keyword = keyword_of(rows);
        // Three arguments are passed on because a call with two would come back to this function
        // without end.
        if (keyword == Keyword::none) return randM(rows, cols, one_M);
        if (keyword == Keyword::seed) {
            set_seed(generators.rand_seed, cols);
        } else if (!select_state(as_full(cols))) {
            report("rand('state',y): y must be scalar or 35-element state matrix");
        }
        return x_M;
    });
}

M<double> randM(const M<double>& rows, const M<double>& cols, const M<double>& pages) {
    return randM(rows, cols, pages, one_M);
}
M<double> randM(const M<double>& rows, const M<double>& cols, const M<double>& pages, const M<double>& volumes) {
    return eye01(rows, cols, pages, volumes, uniform_fill);
}

double randn() { return randn_polar(); }

M<double> randn(const M<double>& sizes) {
    return unwinding_refusals([&]() -> M<double> {
        if (keyword_of(sizes) == Keyword::none) return randn(sizes, sizes, one_M);
        // Both keywords read the same state, as randn has a single generator.
        return seed_of(generators.randn_seed);
    });
}

M<double> randn(const M<double>& rows, const M<double>& cols) {
    return unwinding_refusals([&]() -> M<double> {
        if (keyword_of(rows) == Keyword::none) return randn(rows, cols, one_M);
        set_seed(generators.randn_seed, cols);
        return x_M;
    });
}

M<double> randn(const M<double>& rows, const M<double>& cols, const M<double>& pages) {
    return randn(rows, cols, pages, one_M);
}
M<double> randn(const M<double>& rows, const M<double>& cols, const M<double>& pages, const M<double>& volumes) {
    return eye01(rows, cols, pages, volumes, normal_fill);
}

}  // namespace arraxis
