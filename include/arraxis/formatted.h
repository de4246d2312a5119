// Formatted printing and scanning. A format is used again from its start while there are values left.
#pragma once

#include <concepts>

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The text of the values under the format. Without values, the format with its escapes and "%%" expanded.
M<double> sprintf(const M<double>& format);
M<double> sprintf(const M<double>& format, const M<M<double>>& values);

// fprintf(fid, format, CL(values...)) prints to a file and gives 0, or -1 when the write fails; the identifiers 1 and 2
// print to the console. With the format first, fprintf(format), fprintf(format, value) and
// fprintf(format, value, CL(more values...)) print to the console.
M<double> fprintf(const M<double>& format);
M<double> fprintf(const M<double>& fid, const M<double>& format);
M<double> fprintf(const M<double>& fid, const M<double>& format, const M<M<double>>& values);

// Prints to the console.
M<double> printf(const M<double>& format);
M<double> printf(const M<double>& format, const M<M<double>>& values);

// Scans a text for n or [m n] items, or all; also gives the count of values and the first position not consumed.
M<double> sscanf(M<double> s, M<double> format);
M<double> sscanf(M<double> s, M<double> format, M<double> size);
M<double> sscanf(M<double> s, M<double> format, i_o_t, Mr<double> a, Mr<double> count);
M<double> sscanf(M<double> s, M<double> format, M<double> size, i_o_t, Mr<double> a, Mr<double> count);
M<double> sscanf(M<double> s, M<double> format, i_o_t, Mr<double> a, Mr<double> count, Mr<double> message);
M<double> sscanf(M<double> s, M<double> format, M<double> size, i_o_t, Mr<double> a, Mr<double> count,
                 Mr<double> message);
M<double> sscanf(M<double> s, M<double> format, i_o_t, Mr<double> a, Mr<double> count, Mr<double> message,
                 Mr<double> next);
M<double> sscanf(M<double> s, M<double> format, M<double> size, i_o_t, Mr<double> a, Mr<double> count,
                 Mr<double> message, Mr<double> next);

// Scans a file as sscanf does a text.
M<double> fscanf(M<double> fid, M<double> format);
M<double> fscanf(M<double> fid, M<double> format, M<double> size);
M<double> fscanf(M<double> fid, M<double> format, i_o_t, Mr<double> a, Mr<double> count);
M<double> fscanf(M<double> fid, M<double> format, M<double> size, i_o_t, Mr<double> a, Mr<double> count);
M<double> fscanf(M<double> fid, M<double> format, M<double> size, i_o_t, Mr<double> a, Mr<double> count,
                 Mr<double> message);

// As above, for whole numbers; so printf(0), fprintf(0, 0), sscanf(0, 0) and fscanf(0, 0) are not the C library's
// calls on a null format or stream.
template <std::integral Format>
M<double> printf(Format format) {
    return printf(M<double>(format));
}
template <std::integral Fid, std::integral Format>
M<double> fprintf(Fid fid, Format format) {
    return fprintf(M<double>(fid), M<double>(format));
}
template <std::integral S, std::integral Format>
M<double> sscanf(S s, Format format) {
    return sscanf(M<double>(s), M<double>(format));
}
template <std::integral Fid, std::integral Format>
M<double> fscanf(Fid fid, Format format) {
    return fscanf(M<double>(fid), M<double>(format));
}

}  // namespace arraxis
#pragma GCC visibility pop
