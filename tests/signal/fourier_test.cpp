/*
 * Checks the discrete Fourier transforms against two references: the definition as a matrix
 * product for short lengths, and FFTW called directly for long ones. Later tests repeat transforms
 * in one thread and in several and compare the results bit for bit, so a reused plan cannot change
 * an answer unnoticed. The remaining tests compare shifts, powers of two and frequencies with
 * values worked out by hand.
 */
#include <fftw3.h>

#include <numbers>
#include <thread>

#include "tests/support/fixture.h"

namespace {

using Fourier = RuntimeTest;

// The transform of the columns by its definition.
Array direct_transform(const Array& x) {
    const int length = x.rows();
    const Array steps = colon(0, length - 1);
    // Each product of row and column number is reduced modulo the length first. That leaves the
    // exponential unchanged but keeps its argument small, so little accuracy is lost. At length 64
    // the last product is 63 * 63 = 3969, which becomes 1.
    return exp(i * (-2 * std::numbers::pi / length) * rem(transpose(steps) * steps, length)) * x;
}

Array reference_transform(const Array& x) {
    std::vector<std::complex<double>> values = elements(x);
    fftw_complex* pairs = reinterpret_cast<fftw_complex*>(values.data());
    // Input and output are the same buffer. Planning with FFTW_ESTIMATE leaves that buffer
    // untouched, so it may be filled beforehand; FFTW_MEASURE would overwrite the values.
    const fftw_plan plan = fftw_plan_dft_1d(x.size(), pairs, pairs, FFTW_FORWARD, FFTW_ESTIMATE);
    fftw_execute(plan);
    fftw_destroy_plan(plan);
    const Array result(1, x.size(), 1);
    complex2tworeal(x.size(), pairs[0], result.addr(), result.addi());
    return result;
}

// The largest error is divided by the largest expected magnitude, so a tiny element is judged
// against the peak and not against itself.
double relative_error(const Array& actual, const Array& expected) {
    return scalar(max(abs(actual - expected)) / max(abs(expected)));
}

TEST_F(Fourier, MatchesTheDefinitionAtEveryShortLength) {
    for (int length = 1; length <= 64; ++length) {
        for (const bool complex : {false, true}) {
            SCOPED_TRACE(testing::Message() << length << (complex ? " complex" : " real"));
            // The dimension is given because at length 1 the array is a row of three, which would
            // otherwise be transformed along the row.
            const Array x = random_matrix(length, 3, complex), spectrum = fft(x, nop_M, 1);
            EXPECT_TRUE(spectrum.isc());
            EXPECT_ARRAY_NEAR(spectrum, direct_transform(x), 1e-13);
            // The inverse is the conjugate of the forward transform of the conjugate, divided by
            // the length, so one reference serves both directions.
            EXPECT_ARRAY_NEAR(ifft(x, nop_M, 1), conj(direct_transform(conj(x))) / length, 1e-14);
            EXPECT_ARRAY_NEAR(ifft(spectrum, nop_M, 1), x, 1e-14);
            // A real signal has a spectrum whose element k is the conjugate of its mirror image.
            // For length 4 the mirrored order is 1, 4, 3, 2; for length 1 the colon is empty and
            // just the 1 remains.
            const Array mirror = horzcat(1, colon(length, -1, 2));
            EXPECT_TRUE(complex || arrays_agree(spectrum(mirror, c_p), conj(spectrum)));
        }
    }
}

TEST_F(Fourier, StaysAccurateAtLongLengths) {
    // Besides powers of two there are the prime 1009 and the mixed lengths 100 and 6000.
    for (const int length : {100, 128, 256, 512, 1009, 1024, 2048, 4096, 6000, 8192, 1 << 14, 1 << 17}) {
        for (const bool complex : {false, true}) {
            const Array x = random_matrix(length, 1, complex), spectrum = fft(x);
            EXPECT_LT(relative_error(spectrum, reference_transform(x)), 4e-15) << length;
            EXPECT_LT(relative_error(ifft(spectrum), x), 8e-15) << length;
        }
    }
}

TEST_F(Fourier, WorksAlongEveryDimension) {
    const Array cube = reshape(random_matrix(81, 1, true), 3, 3, 3, 3);
    for (int dim = 1; dim <= 4; ++dim) {
        Array order = row({1, 2, 3, 4});
        // Swaps dimension 1 with dim: for dim 3 the order becomes 3, 2, 1, 4. A swap is its own
        // inverse, so the same order also takes the expected result back.
        order(dim) = 1;
        order(1) = dim;
        const Array columns = reshape(permute(cube, order), 3, 27);
        for (const int length : {1, 2, 3, 5}) {
            // Multiplying by a rectangular identity cuts or pads the columns: length 2 keeps the
            // first two rows, length 5 appends two rows of zeros.
            const Array expected = reshape(direct_transform(eye(length, 3) * columns), length, 3, 3, 3);
            EXPECT_ARRAY_NEAR(fft(cube, length, dim), permute(expected, order), 1e-14) << dim << ' ' << length;
        }
    }
}

TEST_F(Fourier, LengthsAndShapes) {
    EXPECT_ARRAY_EQ(dft(row({1, 2, 3, 4})), complex_array(row({10, -2, -2, -2}), row({0, 2, 0, -2})));
    EXPECT_ARRAY_EQ(fft(5, 4), row({5, 5, 5, 5}));
    // A fractional length counts as the next whole one, here 4, and dimension 1 turns the result
    // into a column.
    EXPECT_ARRAY_EQ(fft(5, 3.5, 1), column({5, 5, 5, 5}));
    EXPECT_ARRAY_EQ(fft(sparse(column({0, 1}))), column({1, -1}));
    // The spectrum is -1 throughout. Its angle is pi only while the imaginary zeros are positive;
    // a negative zero would give -pi.
    EXPECT_ARRAY_EQ(angle(fft(-eye(16, 1))), pi * ones(16, 1));
    for (const Array& empty : {fft(nop_M), fft(nop_M, 4), fft(ones(3), 0), ifft(ones(3), -2), fft2(ones(3), 0, 2)}) {
        EXPECT_ARRAY_EQ(empty, nop_M);
    }
    // Even a result without elements must be marked complex.
    for (const Array& none : {fft(ones(3), 0), fft(ones(3), -3), ifft(ones(2, 3), 0, 2), fft2(ones(3), 2, 0)}) {
        EXPECT_EQ(none.isc(), 1);
    }
    EXPECT_FAILS(ifft(ones(2), nop_M, 3), "fft: dim argument may not be more then the number of dimensions");
    EXPECT_FAILS(fft(ones(2), 2, -1), "fft: dim argument must be positive");
    EXPECT_FAILS(fft(ones(2), 2e9), "Out of memory!");
    EXPECT_FAILS(fft2(ones(2), Inf, 2), "Out of memory!");
}

TEST_F(Fourier, TwoDimensionsOfEveryPage) {
    const Array pages = reshape(random_matrix(24, 1), 3, 4, 2), spectra = fft2(pages);
    for (int page = 1; page <= 2; ++page) {
        // The second dimension is transformed by transposing, transforming columns again and
        // transposing back. Pages are handled one at a time, so nothing may mix between them.
        const Array expected = transpose(direct_transform(transpose(direct_transform(pages(c_p, c_p, page)))));
        EXPECT_ARRAY_NEAR(spectra(c_p, c_p, page), expected, 1e-14);
    }
    EXPECT_ARRAY_NEAR(ifft2(spectra), pages, 1e-15);
    EXPECT_EQ(sizes(fft2(pages, 5)), (std::vector{5, 4, 2}));
    // The scalar is padded with zeros to 2 by 4, and the inverse divides by the 8 elements, which
    // gives ones.
    EXPECT_ARRAY_EQ(ifft2(8, 2, 4), ones(2, 4));
    EXPECT_ARRAY_EQ(fft2(row({1, 2, 3})), fft(row({1, 2, 3})));
}

TEST_F(Fourier, ThreadsPlanSideBySide) {
    qv_set_MT(1);
    std::vector<std::jthread> threads;
    // The four threads start at 3, 4, 5 and 6 and step by 4, so no length is used by two of them.
    // The first element of each spectrum is the sum of the ones, which is the length.
    for (int first = 3; first < 7; ++first) {
        threads.emplace_back([first] {
            for (int length = first; length < 100; length += 4) EXPECT_EQ(fft(ones(length, 1)).r(1), length);
        });
    }
    // Destroying a jthread joins it, so all work is finished before the threading mode is switched
    // back.
    threads.clear();
    qv_set_MT(0);
}

// The transforms of a table of lengths that FFTW serves, real and complex, forward and inverse.
std::vector<Array> transforms_of_lengths(int first, int last, int step) {
    std::vector<Array> results;
    for (int length = first; length <= last; length += step) {
        const Array x = transpose(colon(1, length)) / 7 + i * cos(transpose(colon(1, length)));
        // Each length adds four results in a fixed order: forward and inverse of the real column,
        // then of the complex one. KeptPlansGiveTheBitsOfNewOnes relies on this count.
        for (const Array& column : {real(x), x}) {
            results.push_back(fft(column));
            results.push_back(ifft(column));
        }
    }
    return results;
}

void expect_same_bits(const std::vector<Array>& actual, const std::vector<Array>& expected) {
    // A difference in size leaves the function here, so the loop never indexes past the shorter
    // list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) EXPECT_TRUE(identical(actual[k], expected[k])) << k;
}

TEST_F(Fourier, KeptPlansGiveTheBitsOfNewOnes) {
    const std::vector<Array> first = transforms_of_lengths(3, 301, 2);  // more lengths than are kept
    expect_same_bits(transforms_of_lengths(3, 301, 2), first);
    const std::vector<Array> kept = transforms_of_lengths(301, 301, 2);
    // The last four results of the long run belong to length 301, the one just repeated.
    expect_same_bits(kept, {first.end() - 4, first.end()});
}

TEST_F(Fourier, LongLengthsMakeRoomForEachOther) {
    std::vector<Array> signals, first;
    for (const int length : {1500000, 1440000, 1350000}) {  // more points together than the plans are kept for
        signals.push_back(sin(transpose(colon(1, length))));
        first.push_back(fft(signals.back()));
    }
    // The second pass starts with the length used longest ago. The three lengths add up to 4290000
    // points.
    for (std::size_t k = 0; k < signals.size(); ++k) EXPECT_TRUE(identical(fft(signals[k]), first[k])) << k;
}

TEST_F(Fourier, ThreadsShareKeptPlans) {
    const std::vector<Array> expected = transforms_of_lengths(5, 205, 10);
    qv_set_MT(1);
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        // All four threads go through the same 21 lengths, so they compete for the same plans. The
        // expected results were computed before any thread started.
        threads.emplace_back([&] {
            for (int round = 0; round < 3; ++round) expect_same_bits(transforms_of_lengths(5, 205, 10), expected);
        });
    }
    threads.clear();
    qv_set_MT(0);
}

TEST_F(Fourier, Shifts) {
    EXPECT_ARRAY_EQ(fftshift(colon(1, 5)), row({4, 5, 1, 2, 3}));
    // The two shifts differ at odd lengths: of five elements fftshift moves the first three to the
    // end, ifftshift the first two.
    EXPECT_ARRAY_EQ(ifftshift(colon(1, 5)), row({3, 4, 5, 1, 2}));
    EXPECT_ARRAY_EQ(fftshift(sparse(counting({2, 3}))), matrix({{6, 2, 4}, {5, 1, 3}}));
    EXPECT_EQ(text(fftshift(TM("abcd"))), "cdab");
    const Array x = counting({3, 4, 5, 2});
    // The first element moves to floor(n / 2) + 1 in each dimension, so sizes 3, 4, 5, 2 give
    // position 2, 3, 3, 2.
    EXPECT_ARRAY_EQ(fftshift(x)(2, 3, 3, 2), 1);
    EXPECT_ARRAY_EQ(ifftshift(fftshift(x)), x);
}

TEST_F(Fourier, NextPowerOfTwo) {
    // The magnitude counts, so 3 + 4i is taken as 5 and gives 3. A vector is taken by its length:
    // three nines give 2, where a single 9 would give 4.
    const std::pair<Array, Array> cases[] = {{1024, 10},          {-1025, 11}, {0, 0},     {0.25, -2}, {3 + 4 * i, 3},
                                             {row({9, 9, 9}), 2}, {nop_M, 0},  {Inf, Inf}, {NaN, NaN}};
    for (const auto& [n, expected] : cases) EXPECT_ARRAY_EQ(nextpow2(n), expected);
}

TEST_F(Fourier, Frequencies) {
    EXPECT_ARRAY_EQ(freqspace(4), row({0, 0.5, 1}));
    EXPECT_ARRAY_EQ(freqspace(4, TM("whole")), row({0, 0.5, 1, 1.5}));
    Array across, down;
    // The sizes are rows, then columns, while the outputs come columns first: 5 points across in
    // steps of 2/5, and 2 down in steps of 1.
    freqspace(row({2, 5}), i_o, across, down);
    EXPECT_ARRAY_EQ(across, row({-0.8, -0.4, 0, 0.4, 0.8}));
    EXPECT_ARRAY_EQ(down, row({-1, 0}));
    freqspace(2, TM("meshgrid"), i_o, across, down);
    EXPECT_ARRAY_EQ(across, matrix({{-1, 0}, {-1, 0}}));
    EXPECT_ARRAY_EQ(down, transpose(across));
    EXPECT_FAILS(freqspace(1e10, i_o, across, down), "Out of memory!");
}

}  // namespace
