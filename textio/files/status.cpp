// The state and the position of an open file.
#include <cmath>

#include "arraxis/files.h"
#include "core/arrays.h"
#include "core/report.h"
#include "core/text.h"
#include "textio/files/fid_table.h"

inline namespace arraxis {
namespace {

// What the action gives for the file's stream. The standard identifiers have none, and a fixed answer.
template <class Action>
M<double> on_stream(const M<double>& fid, double without_stream, Action action) {
    // An empty optional means that the identifier was refused and reported; an optional that holds
    // null means a standard identifier, which gets the fixed answer.
    const std::optional<std::FILE*> stream = fid_to_stream(fid);
    if (!stream) return x_M;
    return *stream ? static_cast<double>(action(*stream)) : without_stream;
}

M<double> error_number(const M<double>& fid, bool clear) {
    return on_stream(fid, 0, [clear](std::FILE* stream) {
        // Read before clearing, because clearerr resets the indicator. It resets the end-of-file
        // indicator as well.
        const int number = std::ferror(stream);
        if (clear) std::clearerr(stream);
        return number;
    });
}

M<double> error_message(const M<double>& number) {
    // A refused identifier stays x_M here instead of being turned into a message.
    return failed(number) ? x_M : text_value(ferror_message(first_value(number) != 0));
}

// A number counts by its sign: -1 is the start of the file, 0 the current position and 1 the end.
// An unknown name is reported and, if the report returns, stands for the current position.
int seek_origin(const M<double>& origin) {
    if (!origin.isstr()) {
        const int side = trunc_int_sat(first_value_or(origin, 0));
        return side < 0 ? SEEK_SET : side > 0 ? SEEK_END : SEEK_CUR;
    }
    const std::string name = c_text_of(origin);
    if (name == "bof") return SEEK_SET;
    if (name == "eof") return SEEK_END;
    if (name != "cof") report("fseek: origin %s not bof, cof or eof", origin);
    return SEEK_CUR;
}

}  // namespace

M<double> feof(M<double> fid) {
    // A standard identifier counts as being at its end.
    return on_stream(fid, 1, [](std::FILE* stream) { return std::feof(stream) != 0; });
}

M<double> ferror(M<double> fid, M<double> clear, i_o_t, Mr<double> message, Mr<double> number) {
    // The stream is asked only once, so that text and number agree even when this call clears the
    // indicator. Any text as `clear` asks for clearing, whatever it says.
    const M<double> indicator = error_number(fid, clear.isstr()), text = error_message(indicator);
    message = text;
    number = indicator;
    return text;
}

M<double> ferror(M<double> fid) { return ferror(fid, nop_M); }
M<double> ferror(M<double> fid, M<double> clear) { return error_message(error_number(fid, clear.isstr())); }
M<double> ferror(M<double> fid, i_o_t, Mr<double> message, Mr<double> number) {
    return ferror(fid, nop_M, i_o, message, number);
}

M<double> fflush(const M<double>& fid) {
    return on_stream(fid, 0, [](std::FILE* stream) { return std::fflush(stream) != 0; });
}

M<double> fseek(M<double> fid, M<double> offset, M<double> origin) {
    return on_stream(fid, -1, [&](std::FILE* stream) {
        // Worked out before the offset is looked at, so an unknown origin is reported even when
        // the offset is refused.
        const int from = seek_origin(origin);
        const double bytes = first_value_or(offset, 0);
        // NaN fails the comparison, and so do Inf and magnitudes from 2^63 on; these give -1
        // without moving the position.
        return std::fabs(bytes) < 0x1p63 && std::fseek(stream, static_cast<long>(bytes), from) == 0 ? 0 : -1;
    });
}

// The origin -1 is negative, which seek_origin reads as the start of the file.
M<double> frewind(M<double> fid) { return fseek(fid, zero_M, -1); }

M<double> ftell(M<double> fid) {
    // The -1 for a standard identifier is also what the C library gives when it can't tell the
    // position.
    return on_stream(fid, -1, [](std::FILE* stream) { return std::ftell(stream); });
}

}  // namespace arraxis
