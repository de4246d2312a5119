// Files by identifier: opening and closing, lines, binary elements, status and position.
#pragma once

// These name fclose in attributes, which they can do only before it is overloaded.
#include <concepts>
#include <cstdio>
#include <cwchar>

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Opens a file in a stdio mode ("r" unless given) and a byte order; its identifier, or -1. "all" lists the open files.
M<double> fopen(M<double> name);
M<double> fopen(M<double> name, M<double> mode);
M<double> fopen(M<double> name, M<double> mode, M<double> format);
M<double> fopen(M<double> name, i_o_t, Mr<double> fid, Mr<double> message);
M<double> fopen(M<double> name, M<double> mode, i_o_t, Mr<double> fid, Mr<double> message);
M<double> fopen(M<double> name, M<double> mode, M<double> format, i_o_t, Mr<double> fid, Mr<double> message);

// The name, mode and byte order of an open file; fopen(fid) gives the name alone.
M<double> fopen(M<double> fid, i_o_t, Mr<double> name, Mr<double> mode, Mr<double> format);

// Closes a file, giving 0, or -1 when data could not be written; any text closes all files, and warns of such data.
M<double> fclose(M<double> fid);

// The identifiers 0, 1 and 2. Only fprintf can use them: 1 and 2 print to the console.
M<double> stdinM();
M<double> stdoutM();
M<double> stderrM();

// Reads n or [m n] elements, or all, of a precision ("uchar" unless given), passing over `skip` bytes after each.
M<double> fread(M<double> fid);
M<double> fread(M<double> fid, M<double> size);
M<double> fread(M<double> fid, M<double> size, M<double> precision);
M<double> fread(M<double> fid, M<double> size, M<double> precision, M<double> skip);
M<double> fread(M<double> fid, M<double> size, M<double> precision, M<double> skip, M<double> format);
M<double> fread(M<double> fid, i_o_t, Mr<double> a, Mr<double> count);
M<double> fread(M<double> fid, M<double> size, i_o_t, Mr<double> a, Mr<double> count);
M<double> fread(M<double> fid, M<double> size, M<double> precision, i_o_t, Mr<double> a, Mr<double> count);
M<double> fread(M<double> fid, M<double> size, M<double> precision, M<double> skip, i_o_t, Mr<double> a,
                Mr<double> count);
M<double> fread(M<double> fid, M<double> size, M<double> precision, M<double> skip, M<double> format, i_o_t,
                Mr<double> a, Mr<double> count);

// Writes the real parts as fread reads them, and gives the number written. Integers are truncated and wrap around.
M<double> fwrite(M<double> fid, M<double> data);
M<double> fwrite(M<double> fid, M<double> data, M<double> precision);
M<double> fwrite(M<double> fid, M<double> data, M<double> precision, M<double> skip);
M<double> fwrite(M<double> fid, M<double> data, M<double> precision, M<double> skip, M<double> format);

// The next line with its line end, or its next n characters; -1 at the end of the file.
M<double> fgets(const M<double>& fid);
M<double> fgets(const M<double>& fid, const M<double>& n);

// The next line without line feed and carriage returns; -1 at the end of the file.
M<double> fgetl(M<double> fid);

// Whether a read has met the end of the file.
M<double> feof(M<double> fid);

// "File error" after a failed read or write, else the empty text; a text as second argument then clears the state.
M<double> ferror(M<double> fid);
M<double> ferror(M<double> fid, M<double> clear);
M<double> ferror(M<double> fid, i_o_t, Mr<double> message, Mr<double> number);
M<double> ferror(M<double> fid, M<double> clear, i_o_t, Mr<double> message, Mr<double> number);

// Writes what is still buffered; gives 0, or 1 when that fails.
M<double> fflush(const M<double>& fid);

// Moves to an offset from the start ("bof" or -1), the position ("cof" or 0) or the end ("eof" or 1); gives 0 or -1.
M<double> fseek(M<double> fid, M<double> offset, M<double> origin);

// Moves to the start; gives 0 or -1.
M<double> frewind(M<double> fid);

// The position in bytes, or -1.
M<double> ftell(M<double> fid);

// As above, for an identifier given as a whole number; so fclose(0) is not the C library's call on a null stream, nor
// are fopen(0, 0), fread(0, 1, 1, 0) and fwrite(0, 1, 1, 0).
template <std::integral Fid>
M<double> fclose(Fid fid) {
    return fclose(M<double>(fid));
}
template <std::integral Fid>
M<double> feof(Fid fid) {
    return feof(M<double>(fid));
}
template <std::integral Fid>
M<double> ferror(Fid fid) {
    return ferror(M<double>(fid));
}
template <std::integral Fid>
M<double> ftell(Fid fid) {
    return ftell(M<double>(fid));
}
template <std::integral Name, std::integral Mode>
M<double> fopen(Name name, Mode mode) {
    return fopen(M<double>(name), M<double>(mode));
}
template <std::integral Fid, std::convertible_to<M<double>> Size, std::convertible_to<M<double>> Precision,
          std::integral Skip>
M<double> fread(Fid fid, const Size& size, const Precision& precision, Skip skip) {
    return fread(M<double>(fid), M<double>(size), M<double>(precision), M<double>(skip));
}
template <std::integral Fid, std::convertible_to<M<double>> Data, std::convertible_to<M<double>> Precision,
          std::integral Skip>
M<double> fwrite(Fid fid, const Data& data, const Precision& precision, Skip skip) {
    return fwrite(M<double>(fid), M<double>(data), M<double>(precision), M<double>(skip));
}
template <std::integral Fid, class Offset, class Origin>
M<double> fseek(Fid fid, const Offset& offset, const Origin& origin) {
    return fseek(M<double>(fid), M<double>(offset), M<double>(origin));
}

}  // namespace arraxis
#pragma GCC visibility pop
