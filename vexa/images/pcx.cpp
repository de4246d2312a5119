/*
 * Reads and writes PCX images as bytes in memory. Decoding checks the header, unpacks the lines,
 * then looks for the palette in what take_lines has left of the data, so these steps must keep
 * their order; each of them can end it with nullopt. In the unpacked lines the planes of a row
 * follow one another, and pixel_in gathers a pixel from them. Encoding writes 8 bits per plane:
 * one plane and a palette at the end for indexed images, three planes for true colours.
 */
#include "vexa/images/pcx.h"

#include <algorithm>

#include "vexa/images/bytes.h"

namespace vexa {
namespace {

// The offsets of the header's fields.
enum Field : std::size_t {
    maker = 0,
    version = 1,
    encoding = 2,
    bits_per_plane = 3,
    first_column = 4,
    first_row = 6,
    last_column = 8,
    last_row = 10,
    columns_per_inch = 12,
    rows_per_inch = 14,
    small_palette = 16,
    plane_count = 65,
    bytes_per_line = 66,
    palette_kind = 68,
    header_size = 128,
};

constexpr unsigned maker_code = 10;
// A byte with its two highest bits set opens a run, and its lower six bits hold the length, hence
// 63 at most.
constexpr unsigned run_flag = 0xc0;
constexpr unsigned longest_run = 63;
// An odd width of 65535 would be padded to 65536 bytes a line, too many for the header's two-byte
// field.
constexpr int longest_side = 65534;
// A palette of 256 colours follows its marker at the end of the file.
constexpr char palette_marker = 12;
constexpr std::size_t trailer_size = 1 + 3 * 256;

struct Header {
    int width;
    int height;
    int bits;
    int planes;
    std::size_t line_size;  // of one plane
    bool compressed;

    int depth() const { return bits * planes; }
};

std::optional<Header> header_of(std::string_view bytes) {
    if (bytes.size() < header_size || number_at(bytes, maker) != maker_code) return std::nullopt;
    const auto field = [&](Field offset, int size) { return static_cast<int>(number_at(bytes, offset, size)); };
    const Header header{field(last_column, 2) - field(first_column, 2) + 1,
                        field(last_row, 2) - field(first_row, 2) + 1,
                        field(bits_per_plane, 1),
                        field(plane_count, 1),
                        number_at(bytes, bytes_per_line, 2),
                        field(encoding, 1) == 1};
    const auto [width, height, bits, planes, line_size, compressed] = header;
    const bool known = (planes == 1 && (bits == 2 || bits == 4 || bits == 8)) ||
                       (bits == 1 && planes >= 1 && planes <= 4) || (bits == 8 && planes == 3);
    if (!known || field(encoding, 1) > 1 || width < 1 || height < 1) return std::nullopt;
    // A line must have room for all pixels of the row: 10 pixels of 4 bits need 40 bits, so at
    // least 5 bytes.
    return 8 * line_size >= static_cast<std::size_t>(width) * bits ? std::optional(header) : std::nullopt;
}

// Takes that many bytes of lines from the front of the data. Runs may cross from one line into the next.
std::optional<std::string> take_lines(std::string_view& data, std::size_t size, bool compressed) {
    std::string lines;
    while (lines.size() < size && !data.empty()) {
        const bool run = compressed && number_at(data, 0) >= run_flag;
        if (run && data.size() < 2) break;
        // A run takes two bytes, the count and the value: c5 07 gives five bytes of 07. Any other
        // byte stands for itself.
        lines.append(run ? number_at(data, 0) - run_flag : 1, data[run]);
        data.remove_prefix(1 + run);
    }
    // Both too little data and a last run that overshoots the size count as failure.
    return lines.size() == size ? std::optional(std::move(lines)) : std::nullopt;
}

Pixel pixel_in(std::string_view line, int col, const Header& header) {
    const int bit = col * header.bits;
    const auto sample = [&](int plane) {
        const unsigned byte = number_at(line, plane * header.line_size + bit / 8);
        // Pixels are packed from the high bits down: with 2 bits, column 5 begins at bit 10, so
        // byte 1 is shifted right by 8 - 2 - 2 = 4.
        return byte >> (8 - header.bits - bit % 8) & ((1u << header.bits) - 1);
    };
    if (header.depth() == 24) return pixel_of(sample(0), sample(1), sample(2));
    Pixel index = 0;
    // Plane 0 gives the lowest bit of the index: samples 1, 0, 1 make 5.
    for (int plane = 0; plane < header.planes; ++plane) index |= sample(plane) << plane;
    return index;
}

std::vector<Pixel> colours_in(std::string_view triples) {
    std::vector<Pixel> colours;
    // The length must be a multiple of 3, which both calls in palette_of ensure.
    for (std::size_t k = 0; k < triples.size(); k += 3) {
        colours.push_back(pixel_of(number_at(triples, k), number_at(triples, k + 1), number_at(triples, k + 2)));
    }
    return colours;
}

// The rest is what follows the lines. Only a grey file may end with them.
std::optional<std::vector<Pixel>> palette_of(std::string_view bytes, std::string_view rest, int depth) {
    // An empty palette marks true colours, whereas nullopt refuses the file.
    if (depth == 24) return std::vector<Pixel>();
    if (depth == 1) return std::vector{pixel_of(black), pixel_of(white)};
    // Three bytes for each of 2^depth colours: 48 bytes at depth 4.
    if (depth < 8) return colours_in(bytes.substr(small_palette, 3 << depth));
    if (rest.size() >= trailer_size && rest[rest.size() - trailer_size] == palette_marker) {
        return colours_in(rest.substr(rest.size() - trailer_size + 1));
    }
    if (!rest.empty() || number_at(bytes, palette_kind, 2) != 2) return std::nullopt;
    std::vector<Pixel> greys;
    for (unsigned level = 0; level <= 255; ++level) greys.push_back(pixel_of(level, level, level));
    return greys;
}

std::string header_for(const Raster& raster, int planes, int line_size) {
    std::string header(header_size, '\0');
    const std::pair<Field, int> fields[] = {{maker, maker_code},
                                            {version, 5},
                                            {encoding, 1},
                                            {bits_per_plane, 8},
                                            {last_column, raster.width - 1},
                                            {last_row, raster.height - 1},
                                            {columns_per_inch, 96},
                                            {rows_per_inch, 96},
                                            {plane_count, planes},
                                            {bytes_per_line, line_size},
                                            {palette_kind, 1}};
    for (auto [offset, value] : fields) {
        // Lowest byte first, up to the last that is not zero: 300 becomes 2c 01. The header starts
        // as zeros, so what is not written stays 0.
        for (std::size_t k = offset; value > 0; value >>= 8) header[k++] = static_cast<char>(value);
    }
    return header;
}

void append_compressed(std::string& bytes, std::string_view line) {
    while (!line.empty()) {
        // The search gives npos when the rest of the line is all one value, and then the line's
        // size or the longest run is the limit.
        const std::size_t run = std::min<std::size_t>({line.find_first_not_of(line[0]), line.size(), longest_run});
        // A lone byte of c0 or more is written as a run of 1, since a reader would take it for a
        // count: c5 becomes c1 c5.
        if (run > 1 || number_at(line, 0) >= run_flag) bytes += static_cast<char>(run_flag + run);
        bytes += line[0];
        line.remove_prefix(run);
    }
}

}  // namespace

std::optional<Raster> decoded_pcx(std::string_view bytes) {
    const std::optional<Header> header = header_of(bytes);
    if (!header) return std::nullopt;
    std::string_view rest = bytes.substr(header_size);
    const std::size_t row_size = header->planes * header->line_size;
    // Moves `rest` past the lines; the search for the palette relies on that.
    const std::optional<std::string> lines = take_lines(rest, row_size * header->height, header->compressed);
    const auto palette = lines ? palette_of(bytes, rest, header->depth()) : std::nullopt;
    if (!palette) return std::nullopt;
    Raster raster = blank_raster(header->width, header->height);
    raster.palette = *palette;
    for (int row = 0; row < raster.height; ++row) {
        const std::string_view line = std::string_view(*lines).substr(row * row_size, row_size);
        for (int col = 0; col < raster.width; ++col) raster.at(row, col) = pixel_in(line, col, *header);
    }
    return raster;
}

std::optional<std::string> encoded_pcx(const Raster& raster) {
    if (std::max(raster.width, raster.height) > longest_side) return std::nullopt;
    const bool indexed = !raster.palette.empty();
    const int planes = indexed ? 1 : 3;
    // Lines have an even length, but for the very shortest, whose padding some readers take for pixels.
    std::string line(raster.width + (raster.width > 3 ? raster.width % 2 : 0), '\0');
    std::string bytes = header_for(raster, planes, static_cast<int>(line.size()));
    for (int row = 0; row < raster.height; ++row) {
        for (int plane = 0; plane < planes; ++plane) {
            for (int col = 0; col < raster.width; ++col) {
                line[col] = static_cast<char>(indexed ? raster.at(row, col) : level_of(raster.at(row, col), plane));
            }
            append_compressed(bytes, line);
        }
    }
    if (!indexed) return bytes;
    const std::size_t size = bytes.size() + trailer_size;
    bytes += palette_marker;
    for (const Pixel colour : raster.palette) {
        for (int plane = 0; plane < 3; ++plane) bytes += static_cast<char>(level_of(colour, plane));
    }
    // Fills the palette with zeros up to 256 colours: 16 colours take 48 bytes, and 720 zeros
    // follow.
    bytes.resize(size);
    return bytes;
}

}  // namespace vexa
