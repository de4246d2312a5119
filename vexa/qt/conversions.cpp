/*
 * Converts texts, fonts and pictures between the engine's types and Qt's. Pictures take one of two
 * forms both ways: indices with a palette, or 32-bit colours, told apart by whether the raster's
 * palette is empty. raster_of first brings other Qt formats to one of these with plain, and to_qt
 * builds the matching format directly.
 */
#include "vexa/qt/conversions.h"

#include <QStringDecoder>
#include <new>

namespace vexa::qt {
namespace {

// Of two colours the darker comes first, whichever way the reader has left them.
QImage indexed_from_bits(const QImage& bits) {
    QImage image = bits;
    // Flipping the bits and swapping the colours together leaves the picture as it was. With white
    // as 0 and black as 1, a white pixel turns from 0 to 1, and 1 is now white.
    if (image.colorCount() == 2 && qGray(image.color(0)) > qGray(image.color(1))) {
        image.invertPixels();
        image.setColorTable({bits.color(1), bits.color(0)});
    }
    return image.convertToFormat(QImage::Format_Indexed8);
}

QImage plain(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB: return indexed_from_bits(image);
        case QImage::Format_Indexed8: return image;
        case QImage::Format_Grayscale8:
        case QImage::Format_Grayscale16:
            return image.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_Indexed8);
        default: return image.convertToFormat(QImage::Format_ARGB32);
    }
}

}  // namespace

// hasError is asked only after the text is built, since the decoding runs when the result is
// turned into a QString.
QString to_qt(const std::string& text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(QByteArrayView(text));
    return utf8.hasError() ? QString::fromLatin1(text) : decoded;
}

QFont to_qt(const Font& font) {
    QFont converted(font.family.empty() ? "DejaVu Sans" : to_qt(font.family));
    converted.setStyleHint(QFont::SansSerif, QFont::NoSubpixelAntialias);
    converted.setHintingPreference(QFont::PreferVerticalHinting);
    converted.setPixelSize(qRound(font.size * pixels_per_point));
    converted.setBold(font.bold);
    converted.setItalic(font.italic);
    return converted;
}

QImage to_qt(const Raster& raster) {
    const bool indexed = !raster.palette.empty();
    QImage image(raster.width, raster.height, indexed ? QImage::Format_Indexed8 : QImage::Format_ARGB32);
    // Qt reports a failed allocation as a null image, whose rows must not be written.
    if (image.isNull()) throw std::bad_alloc();
    if (indexed) image.setColorTable({raster.palette.begin(), raster.palette.end()});
    for (int row = 0; row < raster.height; ++row) {
        // The product is taken in the wider type, as row times width can exceed an int in a large
        // picture.
        const auto first = raster.pixels.begin() + static_cast<std::ptrdiff_t>(row) * raster.width;
        if (indexed) {
            // Copied row by row because Qt pads its rows to multiples of four bytes: 5 indices
            // take up 8.
            std::copy_n(first, raster.width, image.scanLine(row));
        } else {
            std::copy_n(first, raster.width, reinterpret_cast<QRgb*>(image.scanLine(row)));
        }
    }
    return image;
}

Raster raster_of(const QImage& any_image) {
    const QImage image = plain(any_image);
    // Catches a failed conversion in plain as well as an image that came in null.
    if (image.isNull()) throw std::bad_alloc();
    const bool indexed = image.format() == QImage::Format_Indexed8;
    const QList<QRgb> colours = image.colorTable();
    Raster raster = blank_raster(image.width(), image.height());
    if (indexed) raster.palette.assign(colours.begin(), colours.end());
    for (int row = 0; row < raster.height; ++row) {
        if (indexed) {
            std::copy_n(image.scanLine(row), raster.width, &raster.at(row, 0));
        } else {
            std::copy_n(reinterpret_cast<const QRgb*>(image.scanLine(row)), raster.width, &raster.at(row, 0));
        }
    }
    return raster;
}

}  // namespace vexa::qt
