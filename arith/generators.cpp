/*
 * Holds two random generators with explicit state. One subtracts earlier values with a borrow and
 * mixes the bits of a xorshift word into each result; its state can be saved to and restored from
 * a vector of doubles. The other is a Lehmer generator whose state is a whole number kept in a
 * double. Each must be seeded or restored before its first draw.
 */
#include "arith/generators.h"

#include <algorithm>
#include <bit>
#include <cmath>

inline namespace arraxis {
namespace {

// The halves of the first 32 values, high before low, each under a mask that depends on its place.
constexpr std::uint32_t rand_init_table[2 * rand_state_t::length] = {
    0x3FEA903A, 0xC4B15B65, 0x37E775B2, 0x870A51F5, 0x2FB1A3B6, 0x974A7112, 0x27B793DF, 0x837E2EFB,
    0x1FAAF928, 0xAE54F6D4, 0x17D2AFE1, 0xA04047E7, 0x0FC92F86, 0x482A3A32, 0x07D604F8, 0xCBAFFB31,
    0x7FF75210, 0x259756D7, 0x77CF0C13, 0xB5362FB3, 0x6FFF8BBB, 0xA7F20FE7, 0x67F43A72, 0x6DC2B449,
    0x5FF78FBC, 0x58B1D8A0, 0x57CDFE64, 0x47F1B697, 0x4FCBCBF7, 0x39D3EE7E, 0x47F06AAA, 0xB1FE879D,
    0xBFCF56FC, 0xDBABC2DB, 0xB7C5D5A3, 0x131920F6, 0xAFFBA99B, 0x9E8BF0A4, 0xA7FC897D, 0x43E4D681,
    0x9F9BF32E, 0xFFFEC8EC, 0x97FF086E, 0x056A65A5, 0x8FC23A1F, 0x1431AAFB, 0x879924DA, 0x1829344F,
    0xFFE3D0BC, 0xB7C89802, 0xF7D3B121, 0x4D64671A, 0xEF95F4AF, 0xD292964A, 0xE76B1D25, 0xE6A7371B,
    0xDFD79478, 0x24967601, 0xD7D04894, 0x36C4A050, 0xCFE146E1, 0xB1234BDC, 0xC7D10D7C, 0x0C5E0503};
// Multiplied by k up to 31, no byte carries into the next: k = 31 gives 0xF83E1F1F.
constexpr std::uint32_t table_mask_step = 0x08020101;

// The weights with which the state vector holds the borrow, and the index and the word.
constexpr double borrow_unit = 0x1p-53;
constexpr double word_unit = 0x1p-52;
// The slots before this one hold the generator's values, so a state vector has 35 entries.
constexpr int borrow_slot = 32;
constexpr int index_slot = 33;
constexpr int word_slot = 34;

constexpr std::uint32_t lehmer_modulus = 2147483647;
// The 64-bit type matters: the product with a state reaches about 45 bits before the remainder is
// taken.
constexpr std::uint64_t lehmer_multiplier = 16807;
constexpr std::uint32_t default_lehmer_seed = 931316785;
constexpr std::uint32_t sign_bits_of_halves = 0x80008000;

// The low 32 bits of trunc(x) in two's complement, for a finite x.
std::uint32_t low_word(double x) { return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(x, 0x1p32))); }

// 0 and NaN get a fixed nonzero word, since xorshift turns 0 into 0 for ever. Negative seeds wrap
// around: -1 becomes 4294967295.
std::uint32_t xorshift_word_of(double seed) {
    if (seed == 0 || std::isnan(seed)) return 0x80000000;
    if (std::fabs(seed) >= 0x1p32) return 0xFFFFFFFF;
    return low_word(seed < 0 ? seed + 0x1p32 : seed);
}

// Swaps the 16-bit halves. Flipping both sign bits first keeps the state below 2^31: seed 0x8000
// becomes 0x80000000 and then state 0x8000, which lehmer_get turns back into 0x8000.
std::uint32_t lehmer_state_of(std::uint32_t seed) {
    return std::rotl(seed & 0x8000 ? seed ^ sign_bits_of_halves : seed, 16);
}

bool in_range(double x, double limit) { return x >= 0 && x < limit; }

}  // namespace

// The seed reaches only the xorshift word; the 32 values start out the same for every seed.
void rand_state_init(rand_state_t* generator, double seed) {
    for (std::uint32_t k = 0; k < rand_state_t::length; ++k) {
        const std::uint32_t mask = k * table_mask_step;
        const std::uint64_t high = rand_init_table[2 * k] ^ mask;
        generator->x[k] = std::bit_cast<double>(high << 32 | (rand_init_table[2 * k + 1] ^ mask));
    }
    generator->index = 0;
    generator->borrow = 0;
    generator->j = xorshift_word_of(seed);
}

double rand_state_next(rand_state_t* generator) {
    auto& [x, index, borrow, word] = *generator;
    constexpr unsigned length = rand_state_t::length;
    // Counted back from this draw, these are the values made 12 and 27 draws ago.
    const double difference = x[(index + 20) % length] - x[(index + 5) % length] - borrow * borrow_unit;
    borrow = difference < 0;
    // Adding the borrow brings a negative difference back into range: 0.25 - 0.5 gives -0.25, so
    // 0.75 is stored and the next draw subtracts 2^-53.
    const double value = x[index] = difference + borrow;
    index = (index + 1) % length;

    // The word from before the update supplies the low 32 bits of the mask, the updated one the
    // upper 20. These 52 bits cover just the fraction, so 0.75 stays within [0.5, 1). The stored
    // value remains unmixed.
    const std::uint32_t last_j = word;
    word ^= word << 13;
    word ^= word >> 17;
    word ^= word << 5;
    const std::uint64_t fraction_mask = std::uint64_t{word & 0xFFFFF} << 32 | last_j;
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) ^ fraction_mask);
}

void rand_state_get(const rand_state_t* generator, double* vector) {
    std::ranges::copy(generator->x, vector);
    vector[borrow_slot] = generator->borrow * borrow_unit;
    vector[index_slot] = generator->index * word_unit;
    vector[word_slot] = generator->j * word_unit;
}

// All checks come before the first write, so a refused vector leaves the generator as it was. NaN
// fails in_range, which also keeps the casts below defined.
bool rand_state_set(rand_state_t* generator, const double* vector) {
    const double borrow = vector[borrow_slot] / borrow_unit;
    const double index = vector[index_slot] / word_unit;
    const double word = vector[word_slot] / word_unit;
    if (!in_range(borrow, 2) || !in_range(index, rand_state_t::length) || !in_range(word, 0x1p32)) return false;
    if (!std::all_of(vector, vector + rand_state_t::length, [](double x) { return in_range(x, 1); })) return false;
    std::copy_n(vector, rand_state_t::length, generator->x);
    generator->borrow = static_cast<int>(borrow);
    generator->index = static_cast<int>(index);
    generator->j = static_cast<std::uint32_t>(word);
    return true;
}

std::uint32_t lehmer_set(double* state, double seed) {
    std::uint32_t word = std::isfinite(seed) ? lehmer_state_of(low_word(seed)) : 0;
    // A state of 0 or of the modulus itself would give 0 from then on, so the default seed
    // replaces it, as it does for NaN and infinity.
    if (word % lehmer_modulus == 0) word = lehmer_state_of(default_lehmer_seed);
    *state = word;
    return word;
}

double lehmer_next(double* state) {
    *state = static_cast<std::uint32_t>(lehmer_multiplier * static_cast<std::uint32_t>(*state) % lehmer_modulus);
    // A state from 1 to the modulus less 1 gives a result strictly between 0 and 1: state 1
    // becomes 16807 and yields about 7.8e-6.
    return *state * (1.0 / lehmer_modulus);
}

// Undoes lehmer_state_of. After draws it returns the seed that would continue the sequence from
// here.
double lehmer_get(const double* state) {
    const std::uint32_t seed = std::rotl(static_cast<std::uint32_t>(*state), 16);
    return seed >> 31 ? seed ^ sign_bits_of_halves : seed;
}

}  // namespace arraxis
