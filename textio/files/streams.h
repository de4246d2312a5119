// What the readers and writers of files share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "arraxis/value.h"

inline namespace arraxis {

inline constexpr const char* could_not_read_file = "could not read %s";
inline constexpr const char* could_not_write_file = "could not write %s";

// The name, with the extension unless there is a dot anywhere in it.
inline std::string with_extension(const std::string& name, const char* extension) {
    return name.find('.') == name.npos ? name + extension : name;
}

// Opens a stream as the C library does, but never a directory; null on failure.
std::FILE* open_stream(const std::string& name, const std::string& mode);

// Owns a stream, if one could be opened, for the length of a scope.
class file_holder {
public:
    file_holder(const std::string& name, const std::string& mode) : stream_(open_stream(name, mode)) {}
    file_holder(const file_holder&) = delete;
    file_holder& operator=(const file_holder&) = delete;
    ~file_holder() { close(); }

    explicit operator bool() const { return stream_ != nullptr; }
    std::FILE* get() const { return stream_; }

    // Closes the stream now, and tells whether all that was written to it has arrived.
    bool close();

private:
    std::FILE* stream_;
};

// The bytes from the position to the end of the file; unknown where there is no seeking, as in a pipe.
std::optional<std::int64_t> bytes_left(std::FILE* stream);

// The elements of a column in columns of that many rows, the last one filled up with zeros.
M<double> in_columns(const M<double>& column, int rows);

}  // namespace arraxis
