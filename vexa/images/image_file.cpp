/*
 * Loads an image file into the "CData" and "ColorMap" of axes and stores it back. The table of
 * formats ties names, signatures and codecs together; load_image and store_image pick an entry by
 * the stated format, or else by the file's first bytes when loading and by its extension when
 * storing. Between file and properties the picture is a Raster, whose empty palette means true
 * colours. Trouble is thrown as a Failure, which the caller has to catch.
 */
#include "vexa/images/image_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/replacement.h"
#include "vexa/failure.h"
#include "vexa/images/bmp.h"
#include "vexa/images/pcx.h"
#include "vexa/images/pixels.h"
#include "vexa/ui/toolkit.h"

namespace vexa {
namespace {

using namespace std::string_view_literals;

// A format with a single name or signature repeats it, as both places are compared. An empty
// signature would match every file.
struct Format {
    const char* title;
    std::array<std::string_view, 2> names;
    std::array<std::string_view, 2> signatures;
    std::optional<Raster> (*decoded)(std::string_view bytes);
    std::optional<std::string> (*encoded)(const Raster& raster);

    bool begins(std::string_view bytes) const {
        return bytes.starts_with(signatures[0]) || bytes.starts_with(signatures[1]);
    }
};

std::optional<Raster> decoded_bmp(std::string_view bytes) {
    return is_whole_bmp(bytes) ? toolkit().decoded(bytes, "bmp") : std::nullopt;
}
std::optional<Raster> decoded_tiff(std::string_view bytes) { return toolkit().decoded(bytes, "tiff"); }
std::optional<std::string> encoded_bmp(const Raster& raster) { return toolkit().encoded(raster, "bmp"); }
std::optional<std::string> encoded_tiff(const Raster& raster) { return toolkit().encoded(raster, "tiff"); }

// The zero bytes in the TIFF signatures need the sv suffix: a plain literal would end at the zero,
// and "MM" alone would pass.
constexpr Format formats[] = {
    {"BMP", {"bmp", "bmp"}, {"BM", "BM"}, decoded_bmp, encoded_bmp},
    {"TIFF", {"tif", "tiff"}, {"II*\0"sv, "MM\0*"sv}, decoded_tiff, encoded_tiff},
    {"PCX", {"pcx", "pcx"}, {"\n", "\n"}, decoded_pcx, encoded_pcx},
};

const Format& format_named(const std::string& name) {
    for (const Format& format : formats) {
        if (same_name(name, format.names[0]) || same_name(name, format.names[1])) return format;
    }
    throw Failure{"Unknown image format \"" + name + "\": use bmp, tif or pcx"};
}

// Null when the choice is left to the engine.
const Format* stated_format(const Object& axes) {
    const Value& name = axes.get("ImageFormat");
    return name.empty() || name.is("empty") ? nullptr : &format_named(name.joined_lines());
}

const Format& format_of_contents(std::string_view bytes, const std::string& file) {
    for (const Format& format : formats) {
        if (format.begins(bytes)) return format;
    }
    throw Failure{file + " is not a BMP, TIFF or PCX file"};
}

const Format& format_for_name(const std::string& file) {
    const std::string extension = extension_of(file);
    return format_named(extension.empty() ? "bmp" : extension);
}

std::string file_name_of(const Object& axes) {
    const std::string name = axes.get("FileName").text();
    if (name.empty()) throw Failure{"An image file needs a name"};
    return name;
}

std::string read_file(const std::string& name) {
    std::error_code problem;
    const std::uintmax_t size = std::filesystem::file_size(name, problem);
    if (problem) throw Failure{"Cannot read " + name + ": " + problem.message()};
    std::string bytes(size, '\0');
    std::ifstream file(name, std::ios::binary);
    // The size was taken before reading, so a file that has become shorter since fails here.
    if (!file.read(bytes.data(), std::ssize(bytes))) throw Failure{"Cannot read " + name + ": " + std::strerror(errno)};
    return bytes;
}

}  // namespace

void load_image(Object& axes) {
    // Dropped before the first step that can throw, so no old picture survives a failed load.
    axes.forget("CData");
    axes.forget("ColorMap");
    const Format* stated = stated_format(axes);
    const std::string file = file_name_of(axes);
    const std::string bytes = read_file(file);
    const Format& format = stated ? *stated : format_of_contents(bytes, file);
    // The signature is checked even for a stated format, so a decoder gets only bytes that begin
    // as its format does.
    const std::optional<Raster> raster = format.begins(bytes) ? format.decoded(bytes) : std::nullopt;
    if (!raster) throw Failure{file + " is not a valid " + format.title + " file"};
    if (raster->palette.empty()) return axes.store("CData", true_colours(*raster));
    axes.store("CData", indices_of(*raster));
    axes.store("ColorMap", colormap_of(*raster));
}

void store_image(Object& axes) {
    const Format* stated = stated_format(axes);
    const std::string file = file_name_of(axes);
    const Format& format = stated ? *stated : format_for_name(file);
    if (axes.get("CData").empty()) throw Failure{"Cannot write " + file + ": the image is empty"};
    // Encoded wholly in memory before the file is touched, so an image that cannot be encoded
    // leaves an existing file alone.
    const std::optional<std::string> bytes = format.encoded(raster_of(axes.get("CData"), axes.get("ColorMap")));
    if (!bytes) throw Failure{"Cannot write " + file + ": the image is too large for " + format.title};
    write_file(file, *bytes);
}

void write_file(const std::string& name, std::string_view bytes) {
    // Cleared so that an earlier error is not reported; if the failure sets none, EIO stands in.
    errno = 0;
    if (!platform::replace_file(name, bytes)) {
        throw Failure{"Cannot write " + name + ": " + std::strerror(errno ? errno : EIO)};
    }
}

std::string extension_of(const std::string& file_name) {
    // "photo.tif" has the extension ".tif", of which "tif" is left; erasing from an empty string
    // does nothing.
    return std::filesystem::path(file_name).extension().string().erase(0, 1);
}

}  // namespace vexa
