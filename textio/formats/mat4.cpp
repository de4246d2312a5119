/*
 * Loads and saves one matrix per call in the version 4 layout. Reading runs through read_variable,
 * which hands read_record an input; the header settles byte order, precision and kind before the
 * name and elements are read. Writing goes the other way: write_mat4_var picks the kind, and
 * write_record emits header, name, real parts and imaginary parts in that order. A failed check
 * throws a Refusal, which ends in read_variable or in write_mat4_var.
 */
#include "textio/formats/mat4.h"

#include <algorithm>
#include <cstring>

#include "arith/scalar/real.h"
#include "arraxis/sparse.h"
#include "core/arrays.h"
#include "core/machine.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

// Also the message when the header itself is cut short.
constexpr const char* no_name = "load4: '%s' could not read matrix name";
constexpr const char* no_real_part = "load4: '%s' could not read real part";
constexpr const char* no_imag_part = "load4: '%s' could not read imag part";

// The last digit of the type word. A sparse matrix is stored as the list that sp2coo makes.
enum MatrixKind { numeric_kind, text_kind, sparse_kind };

// The decimal digits of the type word are the byte order, a 0, the precision and the kind.
constexpr int byte_order_unit = 1000;

constexpr int header_words = 5;

// The type word holds one field per decimal digit: 1052 gives byte order 1, reserved digit 0,
// precision 5 and kind 2. The name length counts a closing zero byte in the records written here.
struct mat4_header {
    int type, rows, cols, complex, name_length;

    int reserved_digit() const { return type / 100 % 10; }
    precision_code precision() const { return static_cast<precision_code>(type / 10 % 10); }
    int kind() const { return type % 10; }
};

// The type word tells its own byte order, as it has at most four digits.
mat4_header read_header(MatInput& input) {
    require(input.holds(header_words, prec_int32), no_name);
    int type = input.read_int(no_name);
    // A valid word is below 10000 and so fits in two bytes; read in the wrong order it is negative
    // or at least 65536. For example, 10 shows up as 167772160 and is turned back. Zero is the
    // same in both orders.
    if (type < 0 || type >= 10 * byte_order_unit) type = reversed(type);
    const int byte_order = type / byte_order_unit;
    require(type >= 0 && byte_order <= 1, "load4: '%s' no conversion from this");
    // Must come before the other four words are read. The first was read unswapped, which is why
    // it is reversed by hand above.
    input.set_swap(static_cast<machine_format>(byte_order) != native_machine_format);

    const auto word = [&] { return input.read_int(no_name); };
    // Braces guarantee evaluation from left to right, so the words are taken in file order;
    // parentheses of a function call would not.
    const mat4_header header{type, word(), word(), word(), word()};
    if (header.reserved_digit() != 0) warning("load4: '%s' O not zero", input.file());
    require(header.kind() <= sparse_kind, "load4: '%s' unknown matrix type");
    return header;
}

M<double> read_matrix(MatInput& input, const mat4_header& header) {
    const Shape shape(header.rows, header.cols);
    // These checks precede make_array, so a header with huge sizes is refused before room is
    // allocated for them.
    require(header.rows >= 0 && header.cols >= 0 && shape.count() <= INT_MAX, no_real_part);
    require(input.holds(shape.count(), header.precision()), no_real_part);
    require(!header.complex || input.holds(2 * shape.count(), header.precision()), no_imag_part);

    const M<double> x = make_array(shape, header.complex);
    input.read_values(real_parts(x), header.precision(), no_real_part);
    // Called for real matrices too, relying on imag_parts being empty for them.
    input.read_values(imag_parts(x), header.precision(), no_imag_part);
    return x;
}

// The type word written here has no digit for logical, so the contents decide: 0 1 1 loads as
// logical, 0 1 2 does not, and an empty matrix does not either.
bool is_mask(const M<double>& x) {
    return x.size() > 0 && std::ranges::all_of(real_parts(x), [](double part) { return part == 0 || part == 1; }) &&
           std::ranges::all_of(imag_parts(x), [](double part) { return part == 0; });
}

// NaN fails the comparisons, so it is refused like any number out of range.
bool is_whole_within(double x, double low, double high) { return x >= low && x <= high && is_whole(x); }

// Checks a column of subscripts against the size in its last row, and gives that size.
double checked_size(const M<double>& list, int col) {
    const std::span<const double> column(list.addr(1, col), list.rows());
    const double size = column.back();
    require(is_whole_within(size, 0, INT_MAX), no_real_part);
    // For the column 1, 3, 4 the size is 4, and 1 and 3 must lie in 1 to 4. With size 0 no
    // subscript passes.
    for (const double k : column.first(column.size() - 1)) require(is_whole_within(k, 1, size), no_real_part);
    return size;
}

M<double> sparse_from_list(const M<double>& list) {
    if (list.cols() != 3 && list.cols() != 4) return spconvert(list);  // which reports it, unless it is empty
    // The product is taken in double, so 50000 by 50000 gives 2.5e9 and is refused instead of
    // overflowing an int.
    const double count = checked_size(list, 1) * checked_size(list, 2);
    require(count <= INT_MAX, no_real_part);
    return spconvert(count == 0 ? nop_M : list);
}

void read_record(MatInput& input, M<double>& target) {
    const mat4_header header = read_header(input);
    const std::string name = input.read_name(header.name_length, "load4: name field is too long in file '%s'", no_name);
    // Compares with the target's old name, so it has to run before the target is assigned.
    input.warn_if_renamed("load4 '%s': variable named '%s' loaded into '%s'", name, target);

    M<double> x = read_matrix(input, header);
    if (header.kind() == sparse_kind) {
        target = sparse_from_list(x);
        return;
    }
    x.setstr(header.kind() == text_kind);
    x.setlogical(is_mask(x));
    target = x;
}

void write_doubles(std::FILE* stream, std::span<const double> values, const char* message) {
    require(write_elements(values, stream, {prec_double}) == values.size(), message);
}

void write_record(std::FILE* stream, const M<double>& matrix, MatrixKind kind, const char* name) {
    // The closing zero is stored and counted: the name ab has length 3.
    const int name_length = static_cast<int>(std::strlen(name)) + 1;
    // The precision digit stays 0, and write_doubles stores the elements as doubles to match. Text
    // on a machine of format 1 gives 1001.
    const int type = byte_order_unit * static_cast<int>(native_machine_format) + kind;
    const std::int32_t header[header_words] = {type, matrix.rows(), matrix.cols(), matrix.isc(), name_length};
    write_words(stream, header, "save: could not write header");
    write_bytes(stream, {name, name + name_length}, "save: could not write matrix name");
    write_doubles(stream, real_parts(matrix), "save: could not write real part");
    write_doubles(stream, imag_parts(matrix), "save: could not write imag part");
}

}  // namespace

Loading read_mat4_var(const char* file, std::FILE* stream, M<double>& target) {
    return read_variable({file, stream}, target, read_record);
}

bool can_write_mat4_var(const M<double>& x) {
    if (x.getndims() <= 2) return true;
    report("save: matrix '%s' has more than two dimensions and can not be saved in 4.0 format", x);
    return false;
}

void write_mat4_var(std::FILE* stream, const M<double>& x) {
    if (!can_write_mat4_var(x)) return;
    M<double> matrix = x;
    matrix.getreal();
    if (x.issparse()) matrix = sp2coo(matrix);
    try {
        // Kind and name come from x, because matrix may by now be the list from sp2coo. Sparse is
        // tested first, so it wins over text.
        write_record(stream, matrix, x.issparse() ? sparse_kind : x.isstr() ? text_kind : numeric_kind, stored_name(x));
    } catch (const Refusal& refusal) {
        report(refusal.message);
    }
}

}  // namespace arraxis
