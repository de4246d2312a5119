#include "vexa/qt/codecs.h"

#include <QBuffer>
#include <QImageReader>
#include <QLibrary>
#include <cmath>
#include <cstdarg>

#include "vexa/qt/conversions.h"

namespace vexa::qt {
namespace {

// No run-length code packs more pixels into a byte; a blank picture with long jumps gets the allowance.
constexpr double most_pixels_per_byte = 1024;
constexpr double allowance_in_pixels = 1 << 22;

// How those of the TIFF library's warnings begin that mean missing or wrong pixels.
constexpr const char* signs_of_damage[] = {"IO error", "Incorrect count", "Discarding", "Terminating"};

thread_local bool tiff_error_seen = false;

// Left alone, the TIFF library prints its complaints, and Qt goes on with what it could read.
void listen_to_tiff_library() {
    using Handler = void (*)(const char*, const char*, va_list);
    const auto install = [](const char* setter, Handler handler) {
        const QFunctionPointer set = QLibrary::resolve("tiff", 6, setter);
        if (set) reinterpret_cast<Handler (*)(Handler)>(set)(handler);
    };
    install("TIFFSetErrorHandler", [](const char*, const char*, va_list) { tiff_error_seen = true; });
    install("TIFFSetWarningHandler", [](const char*, const char* message, va_list) {
        for (const char* sign : signs_of_damage) tiff_error_seen |= std::string_view(message).starts_with(sign);
    });
}

}  // namespace

std::optional<Raster> decoded(std::string_view bytes, const char* format) {
    listen_to_tiff_library();
    tiff_error_seen = false;
    QByteArray data = QByteArray::fromRawData(bytes.data(), std::ssize(bytes));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    // A BMP file that is stored from the top down announces a negative height.
    const QSizeF size = reader.size();
    if (std::abs(size.width() * size.height()) > allowance_in_pixels + most_pixels_per_byte * data.size())
        return std::nullopt;
    QImageReader::setAllocationLimit(0);
    const QImage image = reader.read();
    return image.isNull() || tiff_error_seen ? std::nullopt : std::optional(raster_of(image));
}

std::optional<std::string> encoded(const Raster& raster, const char* format) {
    QImage image = to_qt(raster);
    if (raster.palette.empty()) image.convertTo(QImage::Format_RGB32);
    QBuffer buffer;
    return image.save(&buffer, format) ? std::optional(buffer.data().toStdString()) : std::nullopt;
}

}  // namespace vexa::qt
