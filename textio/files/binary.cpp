// fread and fwrite.
#include <algorithm>
#include <cmath>

#include "arraxis/files.h"
#include "core/arrays.h"
#include "core/report.h"
#include "core/text.h"
#include "textio/files/elements.h"
#include "textio/files/fid_table.h"
#include "textio/files/streams.h"

inline namespace arraxis {
namespace {

// Up to this many elements are simply asked for; only a larger request is worth measuring the file.
constexpr double small_request = 8192;

M<double> default_precision() { return text_value("uchar"); }

// Where the elements of one call are.
struct Transfer {
    std::FILE* stream;
    Encoding encoding;
    long skip;  // bytes after each element
};

long skip_bytes(const M<double>& skip, const char* function) {
    const double bytes = std::round(first_value_or(skip, 0));
    if (bytes < 0) report("%s: skip<0. skip is %s", function, skip);
    return bytes > 0 ? static_cast<long>(std::min(bytes, 0x1p62)) : 0;
}

// A format that names no byte order stands for the file's own.
Transfer transfer_of(int fid, const M<double>& precision, const M<double>& skip, const M<double>& format,
                     const char* function) {
    machine_format order = parse_machine_format(format);
    if (order == machine_format::unknown) order = fid_entry(fid).format;
    const Encoding encoding{precision_from_name(c_text_of(precision)), order != native_machine_format};
    const long bytes = skip_bytes(skip, function);
    return {fid_entry(fid).stream, encoding, bytes};
}

bool skip_forward(const Transfer& transfer) { return std::fseek(transfer.stream, transfer.skip, SEEK_CUR) == 0; }

// The way to skip in a pipe.
void discard(std::FILE* stream, long bytes) {
    while (bytes > 0 && std::getc(stream) != EOF) --bytes;
}

std::size_t read_some(std::span<double> values, const Transfer& transfer) {
    if (transfer.skip == 0) return read_elements(values, transfer.stream, transfer.encoding);
    std::size_t count = 0;
    while (count < values.size() && read_element(values[count], transfer.stream, transfer.encoding)) {
        ++count;
        if (!skip_forward(transfer)) discard(transfer.stream, transfer.skip);
    }
    return count;
}

// Seeking writes the buffer out, so an element counts only once the skip behind it has succeeded.
std::size_t write_all(std::span<const double> values, const Transfer& transfer) {
    if (transfer.skip == 0) return write_elements(values, transfer.stream, transfer.encoding);
    std::size_t count = 0;
    while (count < values.size() && write_element(values[count], transfer.stream, transfer.encoding) &&
           skip_forward(transfer)) {
        ++count;
    }
    return count;
}

// Unknown for a pipe. A device seems to be empty, which is believed only when all of it is wanted: it may have no end.
std::optional<double> elements_left(const Transfer& transfer, double wanted) {
    const std::optional<std::int64_t> bytes = bytes_left(transfer.stream);
    if (!bytes || (*bytes == 0 && wanted < INT_MAX)) return std::nullopt;
    return (*bytes + transfer.skip) / (precision_size(transfer.encoding.precision) + transfer.skip);
}

// A column of the next elements, as many of those wanted as there are. From a pipe it grows as they come.
M<double> read_column(const Transfer& transfer, double wanted) {
    const std::optional<double> available = wanted > small_request ? elements_left(transfer, wanted) : std::nullopt;
    const double limit = std::min(wanted, available.value_or(wanted));
    M<double> column;
    for (double room = available ? limit : std::min(limit, small_request);; room = std::min(2 * room, limit)) {
        if (error_too_large(room)) return x_M;
        const M<double> larger = make_array({static_cast<int>(room), 1});
        std::ranges::copy(real_parts(column), larger.pr);
        const std::size_t count = column.size() + read_some(real_parts(larger).subspan(column.size()), transfer);
        if (count < room) return column_of(real_parts(larger).first(count));
        if (room == limit) return larger;
        column = larger;
    }
}

// Leaves the stream at its end with the indicator set, whatever stray bytes remain.
void move_to_end(std::FILE* stream) {
    if (!std::ferror(stream) && std::fseek(stream, 0, SEEK_END) == 0) std::getc(stream);
}

// The outputs of fread; those of a call that failed by default.
struct Reading {
    M<double> values = x_M, count = x_M;
};

Reading read_array(const Transfer& transfer, const M<double>& size) {
    const double rows = std::trunc(first_value_or(size, 0));
    const double cols = size.size() == 2 ? std::trunc(element_at(size, 1).real()) : 1;
    if (!transfer.stream || !(rows >= 1 && cols >= 1)) return {{}, 0};

    // The file may have grown since a read met its end, and seeking clears the indicator.
    if (std::feof(transfer.stream)) std::fseek(transfer.stream, 0, SEEK_CUR);
    const M<double> column = read_column(transfer, rows * cols);
    if (failed(column)) return {};
    if (column.size() < rows * cols) move_to_end(transfer.stream);
    return {column.size() < rows ? column : in_columns(column, static_cast<int>(rows)), column.size()};
}

Reading read_file(const M<double>& fid, const M<double>& size, const M<double>& precision, const M<double>& skip,
                  const M<double>& format) {
    if (size.isstr()) return read_file(fid, Inf, size, skip, format);
    if (size.size() > 2) report("fread: can not read multi-dimensional matrices");
    const int index = check_fid(fid);
    return index == no_fid ? Reading() : read_array(transfer_of(index, precision, skip, format, "fread"), size);
}

}  // namespace

M<double> fread(M<double> fid) { return fread(fid, Inf); }
M<double> fread(M<double> fid, M<double> size) { return fread(fid, size, default_precision()); }
M<double> fread(M<double> fid, M<double> size, M<double> precision) { return fread(fid, size, precision, zero_M); }

M<double> fread(M<double> fid, M<double> size, M<double> precision, M<double> skip) {
    return fread(fid, size, precision, skip, nop_M);
}

M<double> fread(M<double> fid, M<double> size, M<double> precision, M<double> skip, M<double> format) {
    return read_file(fid, size, precision, skip, format).values;
}

M<double> fread(M<double> fid, i_o_t, Mr<double> a, Mr<double> count) { return fread(fid, Inf, i_o, a, count); }

M<double> fread(M<double> fid, M<double> size, i_o_t, Mr<double> a, Mr<double> count) {
    return fread(fid, size, default_precision(), i_o, a, count);
}

M<double> fread(M<double> fid, M<double> size, M<double> precision, i_o_t, Mr<double> a, Mr<double> count) {
    return fread(fid, size, precision, zero_M, i_o, a, count);
}

M<double> fread(M<double> fid, M<double> size, M<double> precision, M<double> skip, i_o_t, Mr<double> a,
                Mr<double> count) {
    return fread(fid, size, precision, skip, nop_M, i_o, a, count);
}

M<double> fread(M<double> fid, M<double> size, M<double> precision, M<double> skip, M<double> format, i_o_t,
                Mr<double> a, Mr<double> count) {
    const Reading reading = read_file(fid, size, precision, skip, format);
    a = reading.values;
    count = reading.count;
    return x_M;
}

M<double> fwrite(M<double> fid, M<double> data) { return fwrite(fid, data, default_precision()); }
M<double> fwrite(M<double> fid, M<double> data, M<double> precision) { return fwrite(fid, data, precision, zero_M); }

M<double> fwrite(M<double> fid, M<double> data, M<double> precision, M<double> skip) {
    return fwrite(fid, data, precision, skip, nop_M);
}

M<double> fwrite(M<double> fid, M<double> data, M<double> precision, M<double> skip, M<double> format) {
    const int index = check_fid(fid);
    if (index == no_fid) return x_M;
    if (!precision.isstr()) return fail("fwrite: precision not a string");
    const Transfer transfer = transfer_of(index, precision, skip, format, "fwrite");
    const std::size_t count = transfer.stream ? write_all(real_parts(as_full(data)), transfer) : 0;
    if (count > 0) note_output(index);
    return static_cast<double>(count);
}

}  // namespace arraxis
