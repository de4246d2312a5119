// What the graphics tests share: a start without figures, short forms for arguments and properties, and presses.
#pragma once

#include "tests/support/fixture.h"

// Runs without a display and in an empty directory, and leaves no figure and no changed default behind.
class GraphicsTest : public ScratchDirectoryTest {
protected:
    GraphicsTest();
    ~GraphicsTest() override;

private:
    Array figure_colour_, axes_colour_;
};

inline Array argument(const char* word) { return TM(word); }
inline Array argument(double number) { return number; }
inline Array argument(int number) { return number; }
inline Array argument(const Array& value) { return value; }

// The argument cell of a command, from values, numbers and plain texts: plot(args(x, y, "r")).
template <class... Items>
Cell args(const Items&... items) {
    return cell_row({argument(items)...});
}

// A property of the first object of h, and the same as a plain text.
Array value(const Array& h, const char* name);
std::string word(const Array& h, const char* name);

// Whether the first object of h has these properties: has(h, args("Type", "line", "XData", x)).
testing::AssertionResult has(const Array& h, const Cell& pairs, double tolerance = 0);

#define EXPECT_HAS(h, ...) EXPECT_TRUE(has(h, args(__VA_ARGS__)))

// The red, green and blue of a captured picture at shares of its width and height, counted from the bottom left.
Array colour_at(const Array& picture, double x, double y);

// Stands in for the user at the next wait for a press: the action leaves in the figure what a press would, and gives
// the engine's answer. When none is queued the engine itself answers.
void queue_press(std::function<int()> action);
