// The current axes, as the other graphics commands use them.
#pragma once

#include "graphics/properties.h"

inline namespace arraxis {

// gca() as a plain handle.
graphics_handle current_axes();

// Sets a property of the current axes, and gives x_M as a command does.
M<double> set_on_axes(const char* name, const M<double>& value);

// Holds the current axes while it lives, and then puts their "NextPlot" back as it was.
class HeldAxes {
public:
    HeldAxes();
    ~HeldAxes();
    HeldAxes(const HeldAxes&) = delete;
    HeldAxes& operator=(const HeldAxes&) = delete;

private:
    graphics_handle axes_;
    M<double> next_plot_;
};

}  // namespace arraxis
