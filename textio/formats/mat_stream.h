// What the readers and the writers of both versions of MAT-files share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "arraxis/value.h"
#include "textio/files/elements.h"

inline namespace arraxis {

// Abandons one variable. It never leaves the library: the reader or writer of that variable reports the message, a
// format in which the first %s stands for the file's name.
struct Refusal {
    const char* message;
};

inline void require(bool condition, const char* message) {
    if (!condition) throw Refusal{message};
}

// What a reader tells its caller.
enum class Loading { goes_on, stops };

// The rest of a seekable stream. Each read is refused with its message unless all that it asks for is there.
class MatInput {
public:
    MatInput(const char* file, std::FILE* stream);

    const char* file() const { return file_; }
    std::int64_t position() const { return position_; }
    std::int64_t left() const { return end_ - position_; }

    // Whether that many elements remain, so that room for them may be allocated.
    bool holds(double count, precision_code precision) const { return count * precision_size(precision) <= left(); }

    void set_swap(bool swap) { swap_ = swap; }
    void seek(std::int64_t position);

    int read_int(const char* message);
    void read_values(std::span<double> values, precision_code precision, const char* message);

    // A variable's name of that many bytes. One that is too long draws the warning, and is cut.
    std::string read_name(int length, const char* too_long, const char* message);

    // Variables are loaded by position. The format takes the names of the file, the stored variable and the target.
    void warn_if_renamed(const char* format, const std::string& name, const M<double>& target) const;

private:
    const char* file_;
    std::FILE* stream_;
    std::int64_t position_;
    std::int64_t end_;
    bool swap_ = false;
};

// The word with its bytes in reverse order.
inline int reversed(int word) { return static_cast<int>(__builtin_bswap32(word)); }

// Runs the reader of one variable on the input. The target becomes empty at the end of the file, and after a refusal.
Loading read_variable(MatInput input, M<double>& target, void (*reader)(MatInput&, M<double>&));

// Both write in this machine's byte order, and refuse with the message when that fails.
void write_words(std::FILE* stream, std::span<const std::int32_t> words, const char* message);
void write_bytes(std::FILE* stream, std::string_view bytes, const char* message);

inline const char* stored_name(const M<double>& x) { return x.getname() ? x.getname() : "noname"; }

}  // namespace arraxis
