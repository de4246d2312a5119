/*
 * Plays a painting into an image or a PDF of one page. Both ways go through paint, which wraps the
 * device in a PainterCanvas that turns each canvas call into calls of a QPainter. On an image,
 * long lines are cut up and repeated symbols are copied from a stamp to save time; on a page,
 * lines and symbols are drawn whole, so that they remain shapes and not pixels.
 */
#include "vexa/qt/pictures.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <new>

#include "vexa/qt/controls.h"
#include "vexa/qt/conversions.h"

namespace vexa::qt {
namespace {

// Controls reach the page as images, and this gives them three dots along each pixel.
constexpr double page_resolution = 3;
// The time to stroke a line rises with the square of the number of its segments that share a row of pixels.
constexpr std::size_t segments_per_stroke = 24;
// In a long zigzag the joints cannot be made out, and single strokes are several times faster.
constexpr std::size_t fewest_zigzag_points = 300;
constexpr double shortest_zigzag_step = 8;
constexpr std::size_t fewest_stamped_symbols = 16;
constexpr double largest_stamp_radius = 50;

QPen pen_for(const std::optional<Pen>& pen) {
    if (!pen) return Qt::NoPen;
    // In the order of Dash, in widths of the pen.
    static const QList<qreal> patterns[] = {{}, {1.2, 2}, {6, 2, 1.2, 2}, {5, 3}};
    const bool solid = pen->dash == Dash::solid;
    // Round caps would lengthen each dash by half the pen's width at both ends and eat into the
    // gaps, so dashed lines get flat ones.
    QPen converted(to_qt(pen->colour), pen->width, Qt::SolidLine, solid ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin);
    if (!solid) converted.setDashPattern(patterns[static_cast<int>(pen->dash)]);
    return converted;
}

QBrush brush_for(Paint fill) { return fill ? QBrush(to_qt(*fill)) : QBrush(); }

QPolygonF polygon_of(std::span<const Point> points) {
    QPolygonF polygon;
    polygon.reserve(std::ssize(points));
    for (const Point point : points) polygon.append(to_qt(point));
    return polygon;
}

double length_of(std::span<const Point> line) {
    double length = 0;
    for (std::size_t k = 1; k < line.size(); ++k) length += (line[k] - line[k - 1]).length();
    return length;
}

bool is_zigzag(std::span<const Point> line) {
    // The average step decides: 300 points need a total length of at least 2400 pixels.
    return line.size() >= fewest_zigzag_points && length_of(line) >= shortest_zigzag_step * line.size();
}

void draw_symbol(QPainter& painter, const Symbol& symbol, QPointF place, Paint fill, const std::optional<Pen>& pen) {
    painter.setPen(pen_for(pen));
    painter.setBrush(brush_for(fill));
    // The stroke ends are taken in pairs, each pair a separate line. A symbol with neither strokes
    // nor a polygon is a circle.
    if (!symbol.stroke_ends.empty()) return painter.drawLines(polygon_of(symbol.stroke_ends).translated(place));
    if (!symbol.polygon.empty()) return painter.drawPolygon(polygon_of(symbol.polygon).translated(place));
    painter.drawEllipse(place, symbol.radius, symbol.radius);
}

QImage clear_image(Point size, double resolution) {
    QImage image((QSizeF(size.x, size.y) * resolution).toSize(), QImage::Format_ARGB32_Premultiplied);
    // An image is null when memory runs out, but also when a side rounds to zero dots.
    if (image.isNull()) throw std::bad_alloc();
    // Lets the painter go on counting in pixels of the figure: a size of 300 by 200 at resolution
    // 2 has 600 by 400 dots, yet is painted in coordinates up to 300 and 200.
    image.setDevicePixelRatio(resolution);
    image.fill(Qt::transparent);
    return image;
}

class PainterCanvas final : public Canvas {
public:
    PainterCanvas(QPaintDevice& device, double resolution, bool on_page)
        : painter_(&device), resolution_(resolution), on_page_(on_page) {
        painter_.setRenderHint(QPainter::Antialiasing);
    }

    void polyline(std::span<const Point> points, const Pen& pen) override {
        QPen stroke = pen_for(pen);
        const bool solid = pen.dash == Dash::solid;
        if (!on_page_ && solid && pen.width < 2 && is_zigzag(points)) return draw_segments(points, stroke);
        // On a page the step covers the whole line, so the loop runs once. Lines of fewer than two
        // points draw nothing.
        const std::size_t step = on_page_ ? points.size() : segments_per_stroke;
        double length = 0;
        for (std::size_t first = 0; first + 1 < points.size(); first += step) {
            // Each part takes one point more than the step, so that it ends where the next begins:
            // 60 points are drawn as 25, 25 and 12.
            const auto part = points.subspan(first, std::min(step + 1, points.size() - first));
            // Carries the dash pattern on across the cut. The offset counts in pen widths, so
            // after 48 pixels with a pen of width 2 it is 24.
            if (!solid) stroke.setDashOffset(length / std::max(pen.width, 1.0));
            painter_.setPen(stroke);
            painter_.drawPolyline(polygon_of(part));
            length += length_of(part);
        }
    }

    void polygon(std::span<const Point> points, Paint fill, const std::optional<Pen>& pen) override {
        painter_.setPen(pen_for(pen));
        painter_.setBrush(brush_for(fill));
        painter_.drawPolygon(polygon_of(points));
    }

    void symbols(const Symbol& symbol, std::span<const Point> places, Paint fill,
                 const std::optional<Pen>& pen) override {
        if (!on_page_ && places.size() >= fewest_stamped_symbols && symbol.radius <= largest_stamp_radius) {
            return stamp_symbols(symbol, places, fill, pen);
        }
        // Snapped just as the stamps are, so symbols do not shift when their number reaches the
        // limit for stamping.
        for (const Point place : places) draw_symbol(painter_, symbol, to_qt(snapped(place)), fill, pen);
    }

    void text(const std::string& line, Point origin, Point offset, double degrees, const Font& font,
              Rgb colour) override {
        painter_.save();
        painter_.setFont(to_qt(font));
        painter_.setPen(to_qt(colour));
        painter_.translate(std::round(origin.x), std::round(origin.y));
        // Qt turns clockwise for positive angles, so the sign is changed to make positive degrees
        // turn counterclockwise.
        painter_.rotate(-degrees);
        // Centres the capitals on the offset: with capitals 10 high and an offset of 0, the
        // baseline lies 5 below.
        const double baseline = offset.y + QFontMetricsF(painter_.font()).capHeight() / 2;
        painter_.drawText(QPointF(std::round(offset.x), std::round(baseline)), to_qt(line));
        painter_.restore();
    }

    void image(const Raster& raster, const Rect& place) override { painter_.drawImage(to_qt(place), to_qt(raster)); }

    void control(const Control& control) override {
        painter_.drawImage(to_qt(control.place).toRect().topLeft(), picture_of(control, resolution_));
    }

    void clip(const std::optional<Rect>& bounds) override {
        // Setting the same clip again is skipped. The empty bounds_ at the start matches a new
        // painter, which does not clip.
        if (bounds == bounds_) return;
        bounds_ = bounds;
        painter_.setClipRect(to_qt(bounds.value_or(Rect())).toRect(), bounds ? Qt::ReplaceClip : Qt::NoClip);
    }

    double resolution() const override { return resolution_; }

private:
    void draw_segments(std::span<const Point> points, QPen stroke) {
        // Square caps reach past the ends of each segment, so that separate strokes overlap at the
        // joints and leave no gaps.
        stroke.setCapStyle(Qt::SquareCap);
        painter_.setPen(stroke);
        for (std::size_t k = 1; k < points.size(); ++k) painter_.drawLine(to_qt(points[k - 1]), to_qt(points[k]));
    }

    // Draws the symbol once, and copies it to each pixel that has one.
    void stamp_symbols(const Symbol& symbol, std::span<const Point> places, Paint fill, const std::optional<Pen>& pen) {
        // The half puts the centre of the stamp in the middle of a pixel. Radius 4 and a pen of 1
        // give a reach of 5.5 and a stamp of 11 by 11 pixels; for a place at 20.5 its corner then
        // falls on 15.
        const double reach = std::ceil(symbol.radius + (pen ? pen->width : 0)) + 0.5;
        QImage stamp = clear_image({2 * reach, 2 * reach}, resolution_);
        QPainter stamp_painter(&stamp);
        stamp_painter.setRenderHint(QPainter::Antialiasing);
        draw_symbol(stamp_painter, symbol, {reach, reach}, fill, pen);
        // The painter has to finish with the stamp before the stamp is itself drawn.
        stamp_painter.end();
        std::optional<Point> last;
        for (const Point place : places) {
            // Compares only with the place just before, so the places A, A, B, A give three
            // copies.
            if (last == snapped(place)) continue;
            last = snapped(place);
            painter_.drawImage(to_qt(*last - Point{reach, reach}), stamp);
        }
    }

    QPainter painter_;
    double resolution_;
    bool on_page_;
    std::optional<Rect> bounds_;
};

void paint(QPaintDevice& device, double resolution, bool on_page, const Painting& painting) {
    // The canvas is destroyed on return, which ends its painter; only then is the image free to be
    // handed on and the PDF complete.
    PainterCanvas canvas(device, resolution, on_page);
    painting(canvas);
}

}  // namespace

QImage image_of(Point size, double resolution, const Painting& painting) {
    QImage image = clear_image(size, resolution);
    paint(image, resolution, false, painting);
    return image;
}

std::string pdf_of(Point size, const Painting& painting) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At this resolution one unit of the painter is one pixel of the figure, while the page size
    // below is given in points.
    writer.setResolution(static_cast<int>(pixels_per_inch));
    writer.setPageSize(
        QPageSize(QSizeF(size.x, size.y) / pixels_per_point, QPageSize::Point, {}, QPageSize::ExactMatch));
    // Margins would move the origin away from the corner of the page and the picture with it.
    writer.setPageMargins({});
    paint(writer, page_resolution, true, painting);
    return buffer.data().toStdString();
}

}  // namespace vexa::qt
