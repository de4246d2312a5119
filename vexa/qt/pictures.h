// Painting with Qt.
#pragma once

#include <QImage>

#include "vexa/paint/canvas.h"

namespace vexa::qt {

// The image has that many dots along each pixel.
QImage image_of(Point size, double resolution, const Painting& painting);
std::string pdf_of(Point size, const Painting& painting);

}  // namespace vexa::qt
