// How the graphics engine's time grows with what it has to draw.
#include <cmath>
#include <random>

#include "bench/harness.h"
#include "tests/vexa/engine.h"

namespace {

using namespace engine;

// Fills new axes, captures their figure and closes it.
bench::Work drawing(const std::function<void(double axes)>& fill) {
    // The copying capture gives the returned work its own fill, so it can be called after drawing
    // has returned. A call goes through the whole life of a figure, so figures do not pile up over
    // a batch.
    return [=] {
        const double figure = vexa_create("Figure", -1);
        fill(make("Axes", figure));
        bench::keep(vexa_get(figure, "Capture"));
        put(figure, "Kill");
    };
}

bench::Work noisy_line(int count) {
    std::mt19937 generator;
    std::normal_distribution<double> noise(0, 0.1);
    Numbers x, y;
    for (int k = 0; k < count; ++k) {
        // The points are built here, outside the timed work.
        x.push_back(20.0 * k / count);
        y.push_back(std::sin(x.back()) + noise(generator));
    }
    return drawing([=](double axes) { chart(axes, "plot", x, y); });
}

bench::Work short_lines(int count) {
    return drawing([=](double axes) {
        // Object 137 runs from (37, 26) to (38, 27).
        for (int k = 0; k < count; ++k)
            chart(axes, "plot", {k % 100 + 0.0, k % 100 + 1.0}, {k % 37 + 0.0, k % 37 + 1.0});
    });
}

// Time in proportion to count gives a ratio near 10, so the rows' target of 12 leaves a fifth for
// overhead.
bench::Measurement tenfold(bench::Work (*work_of)(int), int count) {
    return bench::race(work_of(count), work_of(count / 10));
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run(
        argc, argv,
        {
            {"plot and capture a line, 1e6 points", "ours, 1e5", 12, [] { return tenfold(noisy_line, 1000000); }},
            {"plot and capture 10000 objects", "ours, 1000", 12, [] { return tenfold(short_lines, 10000); }},
        });
}
