/*
 * Gives every graphics test the same start and end, and supplies the helpers that compare
 * properties and pixels. Presses queued by a test are used up in order by the replaced engine
 * function, and the destructor checks that none is left over.
 */
#include "tests/graphics/figure_fixture.h"

#include <dlfcn.h>

#include <cstdlib>
#include <deque>

#include "vexa/vexa.h"

namespace {

std::deque<std::function<int()>> queued_presses;

}  // namespace

// The library finds this definition before the engine's.
int vexa_button_press(int poll) {
    if (queued_presses.empty()) return reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "vexa_button_press"))(poll);
    const auto action = queued_presses.front();
    // Removed before it runs, so an action may itself queue another press; the copy above keeps it
    // alive.
    queued_presses.pop_front();
    return action();
}

void queue_press(std::function<int()> action) { queued_presses.push_back(std::move(action)); }

// The defaults are read before a test can change them, so the destructor can put them back.
GraphicsTest::GraphicsTest()
    : figure_colour_(value(0, "DefaultFigureColor")), axes_colour_(value(0, "DefaultAxesColor")) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

GraphicsTest::~GraphicsTest() {
    EXPECT_EQ(queued_presses.size(), 0u);
    queued_presses.clear();
    deleteobj(value(0, "Children"));
    set(0, args("DefaultFigureColor", figure_colour_, "DefaultAxesColor", axes_colour_));
}

Array value(const Array& h, const char* name) { return get(h, TM(name)); }

std::string word(const Array& h, const char* name) { return text(value(h, name)); }

testing::AssertionResult has(const Array& h, const Cell& pairs, double tolerance) {
    // A name without a value at the end is ignored, and the first mismatch ends the comparison.
    for (int k = 1; k < pairs.size(); k += 2) {
        const Array actual = get(h, pairs.r(k));
        const Array& expected = pairs.r(k + 1);
        auto result = arrays_agree(actual, expected, tolerance);
        if (result) continue;
        if (expected.isstr()) result << "; \"" << text(actual) << "\" is not \"" << text(expected) << '"';
        return result << " in " << text(pairs.r(k));
    }
    return testing::AssertionSuccess();
}

Array colour_at(const Array& picture, double x, double y) {
    // Rows count from the top, so y is turned round: with 420 rows, y = 0.25 gives 1 + 0.75 * 419
    // = 315.25.
    const double r = 1 + (1 - y) * (picture.rows() - 1);
    const double c = 1 + x * (picture.cols() - 1);
    return row({picture.r(r, c, 1), picture.r(r, c, 2), picture.r(r, c, 3)});
}
