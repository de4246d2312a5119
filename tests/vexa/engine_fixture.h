// What the engine's tests share: a figure with axes, and pictures of it.
#pragma once

#include <cstdlib>

#include "tests/support/fixture.h"
#include "tests/vexa/engine.h"

namespace engine {

// Runs in an empty directory with one figure and its axes, and leaves no figure behind.
class EngineTest : public ScratchDirectoryTest {
protected:
    // Unless the display is the test's own, the engine must not find it.
    explicit EngineTest(bool with_display = false) {
        if (!with_display) unsetenv("DISPLAY");
    }
    ~EngineTest() override { put(0, "KillChilds"); }

    const double figure = vexa_create("Figure", -1);
    const double axes = make("Axes", figure);
};

using Colour = std::array<double, 3>;

inline constexpr Colour red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1}, white{1, 1, 1}, black{0, 0, 0};
inline constexpr Colour grey{0.8, 0.8, 0.8};

// The data at a place in the picture, in pixels from the bottom left.
inline Numbers data_at(double axes, double x, double y) {
    put(axes, "CurrentPoint", miniM(x, y));
    return numbers(axes, "CurrentData");
}

// The reverse, for flat axes with linear scales.
inline Numbers place_of(double axes, double x, double y) {
    const Numbers origin = data_at(axes, 0, 0);
    const Numbers next = data_at(axes, 1, 1);
    return {(x - origin[0]) / (next[0] - origin[0]), (y - origin[1]) / (next[1] - origin[1])};
}

class Picture {
public:
    explicit Picture(double figure) : planes_(*vexa_get(figure, "Capture")) {}

    int width() const { return planes_.cols(); }
    int height() const { return planes_.rows(); }

    // At a place in pixels from the bottom left.
    Colour at(double x, double y) const {
        const double* level = planes_.data + height() - 1 - static_cast<int>(y) + height() * static_cast<int>(x);
        return {level[0], level[planes_.size() / 3], level[planes_.size() / 3 * 2]};
    }

    Colour at_data(double axes, double x, double y) const {
        const Numbers place = place_of(axes, x, y);
        return at(place[0], place[1]);
    }

    // How many pixels of a colour lie in a rectangle, which is given in shares of the picture.
    int count(Colour colour, double left = 0, double bottom = 0, double right = 1, double top = 1) const {
        int found = 0;
        for (int x = left * width(); x < right * width(); ++x) {
            for (int y = bottom * height(); y < top * height(); ++y) found += at(x, y) == colour;
        }
        return found;
    }

private:
    miniM planes_;
};

}  // namespace engine
