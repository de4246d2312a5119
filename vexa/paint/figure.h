// The pictures of figures.
#pragma once

#include "vexa/model/object.h"
#include "vexa/paint/canvas.h"

namespace vexa {

// Paints all of a figure but its controls.
void paint_charts(Canvas& canvas, const Object& figure);
// The picture with its controls, as height x width x 3.
Value capture(const Object& figure);
// Writes that picture to the figure's "FileName", or to a new file in the current directory.
void print(Object& figure);
// Resizes the figure of axes so that their data cover that many pixels.
void fit_figure_to(Object& axes, Point size);

}  // namespace vexa
