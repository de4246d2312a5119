#include "vexa/images/bmp.h"

#include <cmath>

#include "vexa/images/bytes.h"

namespace vexa {
namespace {

// The offsets of the headers' fields. The oldest header has sizes of 2 bytes, and ends with the depth.
enum Field : std::size_t { data_offset = 10, header_size = 14, width = 18, height = 22, depth = 28, compression = 30 };
enum OldField : std::size_t { old_height = 20, old_depth = 24 };

constexpr unsigned old_header_size = 12;
constexpr unsigned runs_of_bytes = 1;
constexpr unsigned runs_of_nibbles = 2;

// Whether the runs keep within their rows and reach the mark that ends them, or the end of the last row.
bool has_whole_runs(std::string_view data, double columns, double rows, unsigned bits) {
    enum Escape { end_of_row, end_of_image, jump };
    // Some writers encode the padding of a row too.
    const double padded_columns = std::ceil(columns * bits / 32) * 32 / bits;
    double col = 0, row = 0;
    for (std::size_t at = 0; at + 2 <= data.size() && col <= padded_columns && row < rows;) {
        const unsigned count = number_at(data, at);
        const unsigned code = number_at(data, at + 1);
        at += 2;
        if (count > 0) {
            col += count;
        } else if (code == end_of_image) {
            return true;
        } else if (code == end_of_row) {
            col = 0;
            ++row;
        } else if (code == jump) {
            if (at + 2 > data.size()) return false;
            col += number_at(data, at++);
            row += number_at(data, at++);
        } else {
            col += code;
            at += (code * bits + 15) / 16 * 2;
        }
    }
    return row >= rows;
}

}  // namespace

bool is_whole_bmp(std::string_view bytes) {
    if (bytes.size() < depth + 2) return false;
    const bool old = number_at(bytes, header_size, 4) == old_header_size;
    const std::size_t start = number_at(bytes, data_offset, 4);
    if (start > bytes.size() || start < (old ? old_depth + 2 : compression + 4)) return false;

    const auto signed_at = [&](Field field) { return static_cast<std::int32_t>(number_at(bytes, field, 4)); };
    const double columns = old ? 1.0 * number_at(bytes, width, 2) : signed_at(width);
    const double rows = std::abs(old ? 1.0 * number_at(bytes, old_height, 2) : signed_at(height));
    const unsigned bits = old ? number_at(bytes, old_depth, 2) : number_at(bytes, depth, 2);
    const unsigned coding = old ? 0 : number_at(bytes, compression, 4);
    if (coding == runs_of_bytes || coding == runs_of_nibbles) {
        return has_whole_runs(bytes.substr(start), columns, rows, coding == runs_of_bytes ? 8 : 4);
    }
    return std::ceil(columns * bits / 32) * 4 * rows <= static_cast<double>(bytes.size() - start);
}

}  // namespace vexa
