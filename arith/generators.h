// The two uniform random generators. Programs rely on their sequences bit for bit. Nothing here takes a lock.
#pragma once

#include <cstdint>

inline namespace arraxis {

// Marsaglia's subtract-with-borrow generator, whose fraction bits are scrambled by a xorshift word.
struct rand_state_t {
    static constexpr int length = 32;

    double x[length];  // each in [0, 1)
    int index;         // of the element that the next draw replaces
    int borrow;        // 0 or 1
    std::uint32_t j;   // the xorshift word
};

// A state as programs see it: x, then the borrow, the index and the word, each scaled to below 1.
constexpr int rand_state_vector_length = 35;

void rand_state_init(rand_state_t* generator, double seed);
double rand_state_next(rand_state_t* generator);
void rand_state_get(const rand_state_t* generator, double* vector);

// Returns false, and leaves the generator as it is, when the vector describes no state.
bool rand_state_set(rand_state_t* generator, const double* vector);

// Seeds the multiplicative generator of Park and Miller and returns its state. The seed 0, one that is not finite and
// those that would give only zeros stand for the default seed.
std::uint32_t lehmer_set(double* state, double seed);

// A draw from (0, 1).
double lehmer_next(double* state);

// The seed that leads to this state.
double lehmer_get(const double* state);

}  // namespace arraxis
