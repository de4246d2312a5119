// The random generators, whose sequences are fixed bit for bit.
#include <numeric>

#include "tests/support/fixture.h"

namespace {

constexpr double default_seed = 931316785;
constexpr const char* bad_state = "rand('state',y): y must be scalar or 35-element state matrix";

class Random : public RuntimeTest {
protected:
    Random() { restart(); }
    // The generators' state outlives a test, so it is reset on the way out as well, and later
    // tests do not depend on the order of running.
    ~Random() override { restart(); }

    static void restart() {
        randn(TM("seed"), 0);
        randM(TM("seed"), 0);
        // Setting a seed or a state also selects the generator that randM draws from. This call
        // has to come last, or the tests would start on the other sequence.
        randM(TM("state"), 0);
    }
};

TEST_F(Random, BothUniformGeneratorsGiveTheirKnownSequences) {
    EXPECT_ARRAY_EQ(randM(2),
                    matrix({{0.9501292851471754, 0.6068425835417866}, {0.23113851357428783, 0.48598246870929973}}));
    randM(TM("seed"), 0);
    EXPECT_ARRAY_EQ(randM(TM("seed")), default_seed);
    EXPECT_EQ(randM(), 0.21895918632809036);
    EXPECT_ARRAY_EQ(randM(1, 2), row({0.04704461621448613, 0.678864716868319}));
}

TEST_F(Random, ASavedStateOrSeedResumesTheSequence) {
    EXPECT_ARRAY_EQ(randM(TM("state"))(row({33, 34, 35})), column({0, 0, 0x1p-21}));
    for (const char* keyword : {"state", "seed"}) {
        for (int draws = 1; draws <= 40; ++draws) {
            randM(TM(keyword), 40000 + draws);
            randM(draws, 1);
            // The state is read before the forty draws; in the other order it would describe the
            // point after them.
            const Array saved = randM(TM(keyword)), next = randM(1, 40);
            randM(TM(keyword), saved);
            EXPECT_ARRAY_EQ(randM(1, 40), next) << keyword << draws;
        }
    }
}

TEST_F(Random, SeedsThatWouldStallStandForTheDefault) {
    for (const Array& seed : {Array(2147483647), Array(-32769), Array(2147516416), Inf, NaN, sparse(0)}) {
        // A different value is set first, so that finding the default afterwards proves that the
        // seed under test caused it. For randn both keywords reach the same value.
        randn(TM("state"), 12345);
        EXPECT_ARRAY_EQ(randn(TM("seed")), 12345);
        randn(TM("seed"), seed);
        EXPECT_ARRAY_EQ(randn(TM("state")), default_seed);
    }
}

TEST_F(Random, BadStatesAndSeedsChangeNothing) {
    const Array before = randM(TM("state"));
    const std::pair<int, double> damages[] = {{1, 1}, {32, NAN}, {33, 0x1p-52}, {34, 0x1p-47}, {34, -1}, {35, 0x1p-20}};
    for (const auto& [position, value] : damages) {
        Array damaged = before;
        damaged(position) = value;
        EXPECT_FAILS(randM(TM("state"), damaged), bad_state);
    }
    EXPECT_FAILS(randM(TM("state"), row({1, 2})), bad_state);
    EXPECT_FAILS(randM(TM("seed"), named("s", Array())), "s.r(): matrix is empty");
    EXPECT_FAILS(randn(TM("seed"), Array()), "?.r(): matrix is empty");
    // This is the first number of the sequence after a restart, so none of the refused calls has
    // reset or advanced the generator.
    EXPECT_EQ(randM(), 0.9501292851471754);
}

TEST_F(Random, NormalDrawsTakeOneDeviateFromEachAcceptedPair) {
    // randn was seeded with 0 by the fixture, so with the same seed randM repeats the uniform
    // numbers that randn consumes, and the two run in step.
    randM(TM("seed"), 0);
    for (int accepted = 0; accepted < 20;) {
        const double u = 2 * randM() - 1, w = 2 * randM() - 1, square = u * u + w * w;
        if (square > 1) continue;
        // With u = w = 0.5 the square is 0.5 and the deviate is 0.5 * sqrt(2.7726), about 0.8326.
        // The second deviate that w could give is not used, so the next draw starts a new pair.
        EXPECT_EQ(randn(), u * std::sqrt(-2 * std::log(square) / square));
        ++accepted;
    }
    const Array x = randn(1, 40000);
    // For 40000 draws the standard error is 0.005 for the mean and about 0.007 for the mean
    // square, so both tolerances allow roughly four of them.
    EXPECT_NEAR(std::accumulate(x.pr, x.pr + x.size(), 0.0) / x.size(), 0, 0.02);
    EXPECT_NEAR(std::inner_product(x.pr, x.pr + x.size(), x.pr, 0.0) / x.size(), 1, 0.03);
}

}  // namespace
