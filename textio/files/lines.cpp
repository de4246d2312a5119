// Reading lines.
#include <algorithm>

#include "arraxis/files.h"
#include "core/arrays.h"
#include "core/rounding.h"
#include "textio/files/fid_table.h"

inline namespace arraxis {
namespace {

enum class LineEnd { kept, removed };

// The next line, or its first characters; nothing at the end of the file.
std::optional<std::string> read_line(std::FILE* stream, int max_length) {
    if (!stream || std::feof(stream)) return std::nullopt;
    std::string line;
    while (std::ssize(line) < max_length && !line.ends_with('\n')) {
        const int character = std::getc(stream);
        if (character == EOF && line.empty()) return std::nullopt;
        if (character == EOF) break;
        line += static_cast<char>(character);
    }
    return line;
}

M<double> next_line(const M<double>& fid, int max_length, LineEnd line_end) {
    const std::optional<std::FILE*> stream = fid_to_stream(fid);
    if (!stream) return x_M;
    std::optional<std::string> line = read_line(*stream, max_length);
    if (!line) return -1;
    if (line_end == LineEnd::removed) std::erase_if(*line, [](char c) { return c == '\n' || c == '\r'; });

    // Unlike other texts, a line has the codes 128 to 255 for the bytes above 127.
    M<double> result = make_array({1, static_cast<int>(line->size())});
    std::ranges::transform(*line, result.pr, [](unsigned char byte) { return byte; });
    result.setstr(1);
    return result;
}

}  // namespace

M<double> fgets(const M<double>& fid) { return next_line(fid, INT_MAX, LineEnd::kept); }
M<double> fgetl(M<double> fid) { return next_line(fid, INT_MAX, LineEnd::removed); }

M<double> fgets(const M<double>& fid, const M<double>& n) {
    return next_line(fid, trunc_int_sat(first_value_or(n, INT_MAX)), LineEnd::kept);
}

}  // namespace arraxis
