/*
 * Converts between doubles in memory and the number formats of binary files. A name is looked up
 * once in a table, and the resulting code then selects the element size, decoder and encoder for
 * one C++ type. Reading fills a fixed buffer and decodes it, while writing encodes into the buffer
 * and then sends it out, block by block. Doubles in native byte order skip the buffer. Both
 * directions return the number of whole elements moved, which is smaller than requested at the end
 * of the file or on an error.
 */
#include "textio/files/elements.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/report.h"

inline namespace arraxis {
namespace {

// A multiple of every element size in the table, so a full block leaves no gap: 4096 doubles or
// 32768 bytes.
constexpr std::size_t block_bytes = 32768;

// The whole part modulo 2^64.
std::uint64_t low_bits(double value) {
    // Going through the signed type keeps negative values defined: -1 becomes 2^64 - 1, whose low
    // bits are -1 at any width.
    if (std::fabs(value) < 0x1p63) return static_cast<std::int64_t>(value);
    // NaN fails the comparison above too, so it ends here as 0 together with the infinities.
    if (!std::isfinite(value)) return 0;
    // Reduced first, because converting a double beyond the target's range is undefined. For
    // example, 2^64 + 4096 leaves 4096.
    const auto magnitude = static_cast<std::uint64_t>(std::fmod(std::fabs(value), 0x1p64));
    return value < 0 ? -magnitude : magnitude;
}

template <class Element>
Element narrowed(double value) {
    if constexpr (std::is_floating_point_v<Element>) {
        return static_cast<Element>(value);
    } else {
        // Integers drop the fraction and wrap instead of saturating: as uint8, 300 becomes 44 and
        // -1 becomes 255. From 2^63 on, the narrower types store 0, while the eight-byte types
        // still wrap.
        return sizeof(Element) == 8 || std::fabs(value) < 0x1p63 ? static_cast<Element>(low_bits(value)) : 0;
    }
}

template <class Element>
void decode(const char* bytes, std::span<double> values, bool swap) {
    for (double& value : values) {
        std::array<char, sizeof(Element)> stored;
        // Copying to an array makes the alignment of the bytes irrelevant and gives bit_cast an
        // object of equal size.
        std::copy_n(bytes, stored.size(), stored.begin());
        if (swap) std::ranges::reverse(stored);
        value = static_cast<double>(std::bit_cast<Element>(stored));
        bytes += stored.size();
    }
}

template <class Element>
void encode(std::span<const double> values, char* bytes, bool swap) {
    for (const double value : values) {
        // The bytes are reversed after narrowing, because the order concerns the stored type and
        // not the double.
        auto stored = std::bit_cast<std::array<char, sizeof(Element)>>(narrowed<Element>(value));
        if (swap) std::ranges::reverse(stored);
        bytes = std::ranges::copy(stored, bytes).out;
    }
}

struct Precision {
    std::size_t size;
    void (*decode)(const char* bytes, std::span<double> values, bool swap);
    void (*encode)(std::span<const double> values, char* bytes, bool swap);
    std::array<std::string_view, 6> names;
};

// Names that are not given remain empty views in the array of six.
template <class Element, class... Names>
constexpr Precision stored_as(Names... names) {
    return {sizeof(Element), decode<Element>, encode<Element>, {names...}};
}

// In the order of precision_code.
constexpr Precision precisions[] = {
    stored_as<double>("double", "float64", "real*8", "adouble"),
    stored_as<float>("float", "float32", "real*4"),
    stored_as<std::int32_t>("long", "int", "integer*4", "int32"),
    stored_as<std::int16_t>("short", "int16", "integer*2"),
    stored_as<std::uint16_t>("ushort", "unsigned short", "uint16"),
    stored_as<std::uint8_t>("uchar", "unsigned char", "uint8"),
    stored_as<double>("long double", "float80", "real*10"),
    stored_as<std::uint32_t>("unsigned long", "unsigned int", "ulong", "uint", "uint32"),
    stored_as<std::int8_t>("char", "char*1", "int8", "schar", "signed char", "integer*1"),
    stored_as<std::int64_t>("integer*8", "int64"),
    stored_as<std::uint64_t>("uint64"),
};

// The "long double" names are also stored as eight-byte doubles, but under another code, so they
// go through the buffer.
bool needs_no_conversion(Encoding encoding) { return encoding.precision == prec_double && !encoding.swap; }

// Hands the values to `move` in blocks that fit a buffer, until it moves fewer than it was given; gives the total.
template <class Value, class Move>
std::size_t in_blocks(std::span<Value> values, std::size_t element_size, Move move) {
    char buffer[block_bytes];
    std::size_t total = 0;
    while (total < values.size()) {
        // With eight-byte elements, 10000 values go in blocks of 4096, 4096 and 1808.
        const auto block = values.subspan(total, std::min(values.size() - total, block_bytes / element_size));
        const std::size_t moved = move(block, buffer);
        total += moved;
        if (moved < block.size()) break;
    }
    return total;
}

}  // namespace

precision_code precision_from_name(std::string_view name) {
    // An empty name would match the unused name slots of the first entry, so it is kept out of the
    // search. The position in the table is the code itself.
    for (std::size_t code = 0; code < std::size(precisions) && !name.empty(); ++code) {
        if (std::ranges::count(precisions[code].names, name) > 0) return static_cast<precision_code>(code);
    }
    report("fileio: unknown precision %s", name);
    return prec_double;
}

int precision_size(precision_code precision) { return static_cast<int>(precisions[precision].size); }

double decode_element(const char* bytes, Encoding encoding) {
    double value;
    precisions[encoding.precision].decode(bytes, {&value, 1}, encoding.swap);
    return value;
}

std::size_t read_elements(std::span<double> values, std::FILE* stream, Encoding encoding) {
    // An empty span may have a null pointer, which must not reach fread.
    if (values.empty()) return 0;
    if (needs_no_conversion(encoding)) return std::fread(values.data(), sizeof(double), values.size(), stream);
    const Precision& precision = precisions[encoding.precision];
    return in_blocks(values, precision.size, [&](std::span<double> block, char* buffer) {
        // fread counts complete elements, so a fragment at the end of the file is neither decoded
        // nor counted.
        const std::size_t count = std::fread(buffer, precision.size, block.size(), stream);
        precision.decode(buffer, block.first(count), encoding.swap);
        return count;
    });
}

std::size_t write_elements(std::span<const double> values, std::FILE* stream, Encoding encoding) {
    if (values.empty()) return 0;
    if (needs_no_conversion(encoding)) return std::fwrite(values.data(), sizeof(double), values.size(), stream);
    const Precision& precision = precisions[encoding.precision];
    return in_blocks(values, precision.size, [&](std::span<const double> block, char* buffer) {
        precision.encode(block, buffer, encoding.swap);
        return std::fwrite(buffer, precision.size, block.size(), stream);
    });
}

}  // namespace arraxis
