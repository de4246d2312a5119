// Reading MAT-files of version 5. No size in a file is used before it has been checked against what the file holds.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/arrays.h"
#include "core/report.h"
#include "core/text.h"
#include "textio/formats/mat5.h"

inline namespace arraxis {
namespace {

constexpr const char* no_data = "load: '%s' could not read data set";
constexpr const char* no_name = "load5: could not read matrix name in file '%s'";
constexpr const char* unknown_matrix = "load5: '%s' unrecognized matrix type";
constexpr const char* surplus_data = "load5: '%s' holds more data than the dimensions allow";

// Abandons a variable that is sound but of a kind that cannot be loaded; the next one can still be read. The message
// takes the file's name and the variable's.
struct Unsupported {
    const char* message;
};

struct mat5_tag {
    int type;
    int bytes;
    std::int64_t end;  // of the data
};

struct ArrayHead {
    std::int64_t end = 0;  // of the whole element
    int flags = 0;
    int nzmax = 0;
    Shape shape{1, 1};
    std::string name;

    int array_class() const { return flags & mat5_class_bits; }
    bool complex() const { return flags & mat5_complex_bit; }
    bool logical() const { return flags & mat5_logical_bit; }
};

// A subelement of numbers, whose tag has just been read.
struct DataSet {
    precision_code precision;
    int count;
    std::int64_t end;
};

precision_code mat5_type_to_precision(int type) {
    switch (type) {
        case mat5_int8: return prec_int8;
        case mat5_uint8: return prec_uint8;
        case mat5_int16: return prec_int16;
        case mat5_uint16: return prec_uint16;
        case mat5_int32: return prec_int32;
        case mat5_uint32: return prec_uint32;
        case mat5_single: return prec_float;
        case mat5_double: return prec_double;
        default: throw Unsupported{"loadsave5: unknown data format in '%s', variable '%s'"};
    }
}

mat5_tag read_mat5_tag(MatInput& input, const char* message) {
    input.seek(padded_to_8(input.position()));
    const unsigned word = input.read_int(message);
    const bool small = word >> 16 != 0;
    const int bytes = small ? static_cast<int>(word >> 16) : input.read_int(message);
    require(!small || bytes <= mat5_small_size, no_data);
    return {static_cast<int>(word & 0xFFFF), bytes, input.position() + bytes};
}

Shape read_shape(MatInput& input) {
    const int count = read_mat5_tag(input, mat5_cut_short).bytes / 4;
    require(count >= 1 && count <= max_dims,
            "load5: Can not read matrix from file '%s' which has more then %s dimensions.");
    Shape shape(1, 1);
    for (int dim = 0; dim < count; ++dim) shape[dim] = input.read_int(mat5_cut_short);
    require(std::ranges::min(shape.dims) >= 0, no_data);
    return shape;
}

// The element's size is checked last, so that a file which is cut inside the head is reported as such.
ArrayHead read_head(MatInput& input) {
    const int type = input.read_int(mat5_cut_short);
    const bool swap = type == reversed(mat5_matrix);
    input.set_swap(swap);
    const int bytes = input.read_int(mat5_cut_short);
    require(swap || type == mat5_matrix, unknown_matrix);

    ArrayHead head;
    head.end = input.position() + bytes;
    input.seek(input.position() + 8);  // the tag of the flags
    head.flags = input.read_int(mat5_cut_short);
    head.nzmax = input.read_int(mat5_cut_short);
    head.shape = read_shape(input);

    const mat5_tag name = read_mat5_tag(input, mat5_cut_short);
    require(name.bytes >= 0 && name.end <= head.end, no_data);
    head.name = input.read_name(name.bytes, "load5: name field is too long in file '%s'", no_name);
    require(head.end <= input.position() + input.left(), no_data);
    return head;
}

DataSet open_data_set(MatInput& input, const ArrayHead& head, double needed) {
    const mat5_tag tag = read_mat5_tag(input, no_data);
    require(tag.bytes >= 0 && tag.end <= head.end, no_data);
    const precision_code precision = mat5_type_to_precision(tag.type);
    const DataSet set{precision, tag.bytes / precision_size(precision), tag.end};
    require(set.count >= needed, no_data);
    return set;
}

void read_data_set(MatInput& input, const DataSet& set, std::span<double> values) {
    input.read_values(values, set.precision, no_data);
    input.seek(set.end);
}

// The first numbers of the next subelement, in an array of that shape, and with the one after it if they are complex.
M<double> read_numbers(MatInput& input, const ArrayHead& head, const Shape& shape) {
    const DataSet real_set = open_data_set(input, head, shape.count());
    if (real_set.count > shape.count() && head.array_class() != sparse_class) {
        warning(surplus_data, input.file());
    }
    const M<double> x = make_array(shape, head.complex());
    read_data_set(input, real_set, real_parts(x));
    if (head.complex()) read_data_set(input, open_data_set(input, head, shape.count()), imag_parts(x));
    return x;
}

// All numbers of the next subelement, which must have at least those needed.
std::vector<int> read_mat5_ints(MatInput& input, const ArrayHead& head, double needed) {
    const DataSet set = open_data_set(input, head, needed);
    std::vector<double> values(set.count);
    read_data_set(input, set, values);
    std::vector<int> ints(set.count);
    std::ranges::transform(values, ints.begin(), trunc_int_sat);
    return ints;
}

M<double> read_sparse(MatInput& input, const ArrayHead& head) {
    require(head.shape.count() <= INT_MAX && head.nzmax >= 0 && head.nzmax <= head.end - input.position(), no_data);
    const std::vector<int> rows = read_mat5_ints(input, head, 0);
    std::vector<int> starts = read_mat5_ints(input, head, folded_columns(head.shape) + 1);
    const int cols = static_cast<int>(folded_columns(head.shape)), count = starts[cols];
    starts.resize(cols + 1);
    require(count >= 0, "load5: '%s' contained sparse matrix with negative nnz");
    require(starts[0] == 0 && std::ranges::is_sorted(starts) && count <= std::ssize(rows), no_data);

    const M<double> values = read_numbers(input, head, {count, 1});
    SparseBuilder builder;
    for (int col = 0; col < cols; ++col) {
        for (int k = starts[col]; k < starts[col + 1]; ++k) {
            require(rows[k] >= 0 && rows[k] < head.shape[0], no_data);
            builder.add(rows[k] + col * head.shape[0], stored_value(values, k));
        }
    }
    M<double> x = builder.finish(head.shape, head.complex());
    x.resparse();
    return x;
}

// The negative code of a byte above 127 was stored modulo 65536.
M<double> as_text(M<double> x) {
    for (double& code : real_parts(x)) {
        if (code >= 0x10000 - 128 && code < 0x10000) code -= 0x10000;
    }
    x.setstr(1);
    return x;
}

// A code point, and the number of units that encode it.
struct Character {
    std::uint32_t point;
    int units;
};

// The well-formed, shortest UTF-8 sequence that starts at unit k, if there is one.
std::optional<Character> utf8_sequence(std::span<const std::uint32_t> units, std::size_t k) {
    const std::uint32_t lead = units[k];
    if (lead < 0xC2 || lead > 0xF4) return std::nullopt;
    const int length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (k + length > units.size()) return std::nullopt;
    std::uint32_t point = lead & (0x7F >> length);
    for (int n = 1; n < length; ++n) {
        if ((units[k + n] & 0xC0) != 0x80) return std::nullopt;
        point = point << 6 | (units[k + n] & 0x3F);
    }
    constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    return Character{point, length};
}

// The UTF-16 surrogate pair that starts at unit k, if there is one.
std::optional<Character> utf16_pair(std::span<const std::uint32_t> units, std::size_t k) {
    if (k + 1 >= units.size() || units[k] < 0xD800 || units[k] > 0xDBFF || units[k + 1] < 0xDC00 ||
        units[k + 1] > 0xDFFF) {
        return std::nullopt;
    }
    return Character{0x10000 + ((units[k] - 0xD800) << 10) + (units[k + 1] - 0xDC00), 2};
}

// The code points of UTF-8, UTF-16 or UTF-32 units. A unit that begins no well-formed sequence stands for itself.
std::vector<double> code_points(std::span<const std::uint32_t> units, int type) {
    std::vector<double> points;
    for (std::size_t k = 0; k < units.size();) {
        const std::optional<Character> sequence = type == mat5_utf8    ? utf8_sequence(units, k)
                                                  : type == mat5_utf16 ? utf16_pair(units, k)
                                                                       : std::nullopt;
        const Character character = sequence.value_or(Character{units[k], 1});
        points.push_back(character.point);
        k += character.units;
    }
    return points;
}

// The unit in which text of the type is stored; none for numbers.
std::optional<precision_code> unicode_unit(int type) {
    switch (type) {
        case mat5_utf8: return prec_uint8;
        case mat5_utf16: return prec_uint16;
        case mat5_utf32: return prec_uint32;
        default: return std::nullopt;
    }
}

// Text stored as Unicode becomes its code points, and text stored as numbers keeps them.
M<double> read_text(MatInput& input, const ArrayHead& head) {
    const std::int64_t start = input.position();
    const mat5_tag tag = read_mat5_tag(input, no_data);
    const std::optional<precision_code> unit = unicode_unit(tag.type);
    if (!unit) {
        input.seek(start);
        return as_text(read_numbers(input, head, head.shape));
    }
    require(tag.bytes >= 0 && tag.end <= head.end && !head.complex(), no_data);
    std::vector<double> units(tag.bytes / precision_size(*unit));
    read_data_set(input, {*unit, static_cast<int>(units.size()), tag.end}, units);
    const std::vector<double> points = code_points(std::vector<std::uint32_t>(units.begin(), units.end()), tag.type);
    require(std::ssize(points) >= head.shape.count(), no_data);
    if (std::ssize(points) > head.shape.count()) warning(surplus_data, input.file());
    M<double> x = make_array(head.shape);
    std::copy_n(points.begin(), x.nnz, x.pr);
    x.setstr(1);
    return x;
}

// An array of bytes that is no mask is taken for an indexed image, whose indices count from 0.
M<double> as_indices(const M<double>& x) {
    for (double& index : real_parts(x)) ++index;
    return x;
}

M<double> read_array(MatInput& input, const ArrayHead& head) {
    const auto numbers = [&] { return read_numbers(input, head, head.shape); };
    switch (head.array_class()) {
        case cell_class: return text_value(formatted("load5: '%s' skipped cell array.", input.file()));
        case struct_class: return text_value(formatted("load5: '%s' skipped structure.", input.file()));
        case char_class: return read_text(input, head);
        case sparse_class: return read_sparse(input, head);
        case double_class: return numbers();
        case uint8_class: return head.logical() ? numbers() : as_indices(numbers());
        default: throw Unsupported{unknown_matrix};
    }
}

void read_matrix_element(MatInput& input, M<double>& target) {
    const ArrayHead head = read_head(input);
    input.warn_if_renamed("load5: '%s': variable named '%s' loaded into '%s'", head.name, target);
    try {
        target = read_array(input, head);
        target.setlogical(head.logical());
    } catch (const Unsupported& unsupported) {
        report(unsupported.message, input.file(), head.name);
    }
    input.seek(padded_to_8(head.end));
}

}  // namespace

Loading read_mat5_var(const char* file, std::FILE* stream, M<double>& target) {
    return read_variable({file, stream}, target, read_matrix_element);
}

}  // namespace arraxis
