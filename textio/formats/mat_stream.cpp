/*
 * Tracks a position and an end beside the C stream, so that every read can be checked against the
 * bytes left before it happens. Both formats pass their reader to read_variable, which turns a
 * Refusal into a report and a stop. The write helpers refuse in the same way, and their callers
 * catch it.
 */
#include "textio/formats/mat_stream.h"

#include <algorithm>

#include "core/report.h"
#include "core/shape.h"
#include "core/text.h"
#include "textio/files/streams.h"

inline namespace arraxis {
namespace {

constexpr int max_name_length = 255;

}  // namespace

// If the bytes left cannot be told, the end equals the position and the input counts as finished.
MatInput::MatInput(const char* file, std::FILE* stream)
    : file_(file), stream_(stream), position_(std::ftell(stream)), end_(position_ + bytes_left(stream).value_or(0)) {}

void MatInput::seek(std::int64_t position) {
    // Clamping keeps left() from going negative when padding would reach past the end of the file.
    position = std::min(position, end_);
    if (position != position_) std::fseek(stream_, position, SEEK_SET);
    position_ = position;
}

int MatInput::read_int(const char* message) {
    // A double holds any 32-bit integer exactly, so the cast back loses nothing.
    double word;
    read_values({&word, 1}, prec_int32, message);
    return static_cast<int>(word);
}

void MatInput::read_values(std::span<double> values, precision_code precision, const char* message) {
    require(holds(values.size(), precision), message);
    require(read_elements(values, stream_, {precision, swap_}) == values.size(), message);
    // Moves only after a complete read, in file bytes rather than in doubles.
    position_ += values.size() * precision_size(precision);
}

std::string MatInput::read_name(int length, const char* too_long, const char* message) {
    require(length >= 0 && length <= left(), message);
    if (length > max_name_length) warning(too_long, file_);
    std::string name(std::min(length, max_name_length), '\0');
    require(std::fread(name.data(), 1, name.size(), stream_) == name.size(), message);
    position_ += name.size();
    // Skips what was cut: of 300 bytes, 255 are read and 45 passed over, so the next read starts
    // behind the whole name.
    seek(position_ + length - name.size());
    // Going through c_str ends the name at its first zero byte, which drops the stored terminator.
    return name.c_str();
}

void MatInput::warn_if_renamed(const char* format, const std::string& name, const M<double>& target) const {
    if (target.getname() && name != target.getname()) {
        warning(formatted(format, file_, name.c_str(), target.getname()).c_str());
    }
}

Loading read_variable(MatInput input, M<double>& target, void (*reader)(MatInput&, M<double>&)) {
    // Nothing left is the normal end, so it stops without a message.
    if (input.left() == 0) {
        target = nop_M;
        return Loading::stops;
    }
    try {
        reader(input, target);
        return Loading::goes_on;
    } catch (const Refusal& refusal) {
        // The extra argument max_dims fills the second %s of the message about too many
        // dimensions.
        target = fail(refusal.message, input.file(), max_dims);
        return Loading::stops;
    }
}

void write_words(std::FILE* stream, std::span<const std::int32_t> words, const char* message) {
    write_bytes(stream, {reinterpret_cast<const char*>(words.data()), words.size_bytes()}, message);
}

void write_bytes(std::FILE* stream, std::string_view bytes, const char* message) {
    // An empty run succeeds without calling fwrite, so its pointer is not used.
    require(bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size(), message);
}

}  // namespace arraxis
