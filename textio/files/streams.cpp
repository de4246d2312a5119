/*
 * Opens and closes C streams for the file readers and writers, measures what is left in one, and
 * lays out elements that were read as a matrix.
 */
#include "textio/files/streams.h"

#include <algorithm>
#include <utility>

#include "core/arrays.h"
#include "core/report.h"
#include "platform/files.h"

inline namespace arraxis {

std::FILE* open_stream(const std::string& name, const std::string& mode) {
    // After a comma the C library takes a character set, and makes a stream on which bytes cannot be moved.
    if (mode.find(',') != mode.npos) return nullptr;
    // On Linux, fopen can open a directory for reading, and only the reads then fail.
    return platform::is_directory(name) ? nullptr : std::fopen(name.c_str(), mode.c_str());
}

bool file_holder::close() {
    if (!stream_) return false;
    const bool intact = !std::ferror(stream_);
    // The stream is set to null first, so that the destructor does not close it again after an
    // explicit close.
    return std::fclose(std::exchange(stream_, nullptr)) == 0 && intact;
}

std::optional<std::int64_t> bytes_left(std::FILE* stream) {
    const long position = std::ftell(stream);
    if (position < 0 || std::fseek(stream, 0, SEEK_END) != 0) return std::nullopt;
    const long end = std::ftell(stream);
    // Goes back to where the caller was, since measuring has moved the position to the end.
    std::fseek(stream, position, SEEK_SET);
    return std::max(end - position, 0L);
}

M<double> in_columns(const M<double>& column, int rows) {
    if (column.size() == 0) return {};
    // Rounds up: 7 elements in 3 rows give (7 - 1) / 3 + 1 = 3 columns, whose last two places stay
    // zero.
    const Shape shape(rows, (column.size() - 1) / rows + 1);
    if (shape.count() == column.size()) return reshaped(column, shape);
    if (error_too_large(shape.count())) return x_M;

    const M<double> result = zero_array(shape);
    std::ranges::copy(real_parts(column), result.pr);
    return result;
}

}  // namespace arraxis
