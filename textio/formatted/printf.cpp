// sprintf, fprintf and printf.
#include "arraxis/console.h"
#include "arraxis/formatted.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"
#include "textio/files/fid_table.h"
#include "textio/formatted/format_list.h"

// Each function first makes the whole text and then delivers it, to the console or to the stream
// of an identifier. A text that could not be made is passed on as an empty optional, for which
// nothing is written and x_M is returned.
inline namespace arraxis {
namespace {

using Text = std::optional<std::string>;

Text text_under_format(const M<double>& format, const M<M<double>>& values) {
    // Without values the conversions stay as they are: "n = %d" gives just that. The overloads of
    // printf and fprintf without values call print({}) instead, which stops before a piece that
    // lacks its value and so prints nothing for the same format.
    return values.size() == 0 ? format_as_text(format) : format_list_t(format).print(cell_elements(values));
}

M<double> print_to_console(const Text& text) {
    if (text && !text->empty()) qv_print(text->c_str());
    return x_M;
}

M<double> print_to_file(int fid, const Text& text) {
    if (!text) return x_M;
    // Console output does not end the work: if the entry also has a stream, the text goes there
    // too.
    if (fid == stdout_fid || fid == stderr_fid) print_to_console(text);
    std::FILE* stream = fid_entry(fid).stream;
    if (!stream || text->empty()) return 0;
    // A short write gives -1 and skips note_output, which is called only after a complete,
    // non-empty one.
    if (std::fwrite(text->data(), 1, text->size(), stream) != text->size()) return -1;
    note_output(fid);
    return 0;
}

}  // namespace

M<double> sprintf(const M<double>& format, const M<M<double>>& values) {
    return unwinding_refusals([&]() -> M<double> {
        const Text text = text_under_format(format, values);
        return text ? text_value(*text) : x_M;
    });
}

M<double> sprintf(const M<double>& format) { return sprintf(format, nop_MM); }

M<double> fprintf(const M<double>& fid, const M<double>& format, const M<M<double>>& values) {
    return unwinding_refusals([&]() -> M<double> {
        // A string in the first place is the format itself, and the argument named format is then
        // its first value, as in fprintf("%d %d", 5, 6), where 5 arrives as format.
        if (fid.isstr()) {
            std::vector<M<double>> all_values{format};
            for (const M<double>& value : cell_elements(values)) all_values.push_back(value);
            return print_to_console(format_list_t(fid).print(all_values));
        }
        const int index = check_fid(fid);
        // The identifier is checked before any text is made.
        return index == no_fid ? x_M : print_to_file(index, text_under_format(format, values));
    });
}

M<double> fprintf(const M<double>& fid, const M<double>& format) {
    if (fid.isstr()) return fprintf(fid, format, nop_MM);
    return unwinding_refusals([&]() -> M<double> {
        const int index = check_fid(fid);
        return index == no_fid ? x_M : print_to_file(index, format_list_t(format).print({}));
    });
}

M<double> fprintf(const M<double>& format) { return printf(format); }

M<double> printf(const M<double>& format) {
    return unwinding_refusals([&]() -> M<double> { return print_to_console(format_list_t(format).print({})); });
}
M<double> printf(const M<double>& format, const M<M<double>>& values) {
    return unwinding_refusals([&]() -> M<double> { return print_to_console(text_under_format(format, values)); });
}

}  // namespace arraxis
