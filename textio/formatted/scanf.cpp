// sscanf and fscanf.
#include "arraxis/formatted.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"
#include "textio/files/fid_table.h"
#include "textio/files/streams.h"
#include "textio/formatted/format_list.h"

// Gives sscanf and fscanf their overloads over one shared path. scan_text() and scan_file() build
// a ScanInput from a text or from the stream of a file number, and scan_values() checks the size,
// runs the format and arranges the values. Overloads without a size pass Inf. Those without i_o_t
// return the values directly; the others hand the results to their output references through
// deliver() and return x_M.
inline namespace arraxis {
namespace {

// The outputs of a scan; those of one that failed by default.
struct Scan {
    M<double> values = x_M, count = x_M, message = x_M, next = x_M;
};

M<double> arranged(const std::vector<double>& values, const M<double>& size, bool as_text) {
    // An unlimited row count saturates to INT_MAX; the values then stay in one column, even when
    // the size has two elements.
    const int rows = trunc_int_sat(first_value(size));
    if (size.size() == 2 && rows != INT_MAX) return in_columns(column_of(values), rows);
    // With a size of one element, a format of characters alone gives a row, so that the text reads
    // along it.
    return size.size() == 1 && as_text ? row_of(values) : column_of(values);
}

int max_items(const M<double>& size) {
    const int rows = trunc_int_sat(first_value(size));
    const int cols = size.size() == 2 ? trunc_int_sat(element_at(size, 1).real()) : 1;
    // The product is formed in double, where two large ints cannot overflow, and then saturated. A
    // size of [3, 4] allows 12 items; [2, 0] allows none.
    return rows < 1 || cols < 1 ? 0 : trunc_int_sat(1.0 * rows * cols);
}

// ScanInput cannot be copied, so callers pass a temporary that is built in place. When it is
// destroyed, look-ahead that was not consumed goes back to the stream, ready for the next read.
Scan scan_values(ScanInput input, const M<double>& format, const M<double>& size) {
    // An empty size is refused here too, so the helpers can rely on a first element.
    if (size.size() != 1 && size.size() != 2) {
        report("scanf: size %s is not one or two elements", size);
        return {};
    }
    return unwinding_refusals([&]() -> Scan {
        const format_list_t list(format);
        const std::vector<double> values = list.scan(input, max_items(size));
        M<double> result = arranged(values, size, list.only_chars());
        // If the values cannot be arranged, the count and position are given up as well, and the
        // four outputs stay consistent.
        if (failed(result)) return {};
        result.setstr(list.only_chars());
        // The count is that of the values, so a %s of five characters adds 5. The position is
        // 1-based: after three consumed characters it is 4.
        return {result, static_cast<double>(values.size()), text_value(""), input.consumed() + 1.0};
    });
}

Scan scan_text(const M<double>& s, const M<double>& format, const M<double>& size) {
    // text_of() runs before scan_values() reaches its own unwinding_refusals(), so the call is
    // wrapped here as well.
    return unwinding_refusals([&] { return scan_values(ScanInput(text_of(s)), format, size); });
}

Scan scan_file(const M<double>& fid, const M<double>& format, const M<double>& size) {
    const std::optional<std::FILE*> stream = fid_to_stream(fid);
    // Without a stream nothing is read, and the outputs get the defaults of Scan.
    return stream ? scan_values(ScanInput(*stream), format, size) : Scan();
}

// The scan is complete before the first output is written, so writing an output cannot disturb it.
// Outputs that an overload does not ask for fall to l_M.
M<double> deliver(const Scan& scan, Mr<double> a, Mr<double> count, Mr<double> message = l_M, Mr<double> next = l_M) {
    a = scan.values;
    count = scan.count;
    message = scan.message;
    next = scan.next;
    return x_M;
}

}  // namespace

M<double> sscanf(M<double> s, M<double> format) { return scan_text(s, format, Inf).values; }
M<double> sscanf(M<double> s, M<double> format, M<double> size) { return scan_text(s, format, size).values; }

M<double> sscanf(M<double> s, M<double> format, i_o_t, Mr<double> a, Mr<double> count) {
    return deliver(scan_text(s, format, Inf), a, count);
}

M<double> sscanf(M<double> s, M<double> format, M<double> size, i_o_t, Mr<double> a, Mr<double> count) {
    return deliver(scan_text(s, format, size), a, count);
}

M<double> sscanf(M<double> s, M<double> format, i_o_t, Mr<double> a, Mr<double> count, Mr<double> message) {
    return deliver(scan_text(s, format, Inf), a, count, message);
}

M<double> sscanf(M<double> s, M<double> format, M<double> size, i_o_t, Mr<double> a, Mr<double> count,
                 Mr<double> message) {
    return deliver(scan_text(s, format, size), a, count, message);
}

M<double> sscanf(M<double> s, M<double> format, i_o_t, Mr<double> a, Mr<double> count, Mr<double> message,
                 Mr<double> next) {
    return deliver(scan_text(s, format, Inf), a, count, message, next);
}

M<double> sscanf(M<double> s, M<double> format, M<double> size, i_o_t, Mr<double> a, Mr<double> count,
                 Mr<double> message, Mr<double> next) {
    return deliver(scan_text(s, format, size), a, count, message, next);
}

M<double> fscanf(M<double> fid, M<double> format) { return scan_file(fid, format, Inf).values; }
M<double> fscanf(M<double> fid, M<double> format, M<double> size) { return scan_file(fid, format, size).values; }

M<double> fscanf(M<double> fid, M<double> format, i_o_t, Mr<double> a, Mr<double> count) {
    return deliver(scan_file(fid, format, Inf), a, count);
}

M<double> fscanf(M<double> fid, M<double> format, M<double> size, i_o_t, Mr<double> a, Mr<double> count) {
    return deliver(scan_file(fid, format, size), a, count);
}

M<double> fscanf(M<double> fid, M<double> format, M<double> size, i_o_t, Mr<double> a, Mr<double> count,
                 Mr<double> message) {
    return deliver(scan_file(fid, format, size), a, count, message);
}

}  // namespace arraxis
