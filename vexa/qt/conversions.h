// Between the engine's types and Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include "vexa/geometry.h"
#include "vexa/raster.h"

namespace vexa::qt {

inline QPointF to_qt(Point point) { return {point.x, point.y}; }
inline QRectF to_qt(const Rect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }
inline QColor to_qt(Rgb colour) { return QColor::fromRgb(pixel_of(colour)); }

// A text that is not UTF-8 is taken as Latin-1.
QString to_qt(const std::string& text);
// The font has its size in pixels, and so the same on every device.
QFont to_qt(const Font& font);
QImage to_qt(const Raster& raster);

// Palette and grey images get a palette.
Raster raster_of(const QImage& image);

}  // namespace vexa::qt
