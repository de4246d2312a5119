// What the tests of data files share: a peer to talk to, and files made or damaged by hand.
#pragma once

#include <cstdint>
#include <cstring>

#include "tests/textio/texts.h"

// Runs statements in Debian's Python, with NumPy as np and SciPy's io and sparse; the test fails if they do.
inline void run_python(const std::string& statements) {
    write_file("peer.py", "import numpy as np\nfrom scipy import io, sparse\n" + statements);
    command_output("/usr/bin/python3 peer.py 2>&1");
}

// The little-endian bytes of the words.
inline std::string words(std::initializer_list<std::int32_t> values) {
    return {reinterpret_cast<const char*>(values.begin()), 4 * values.size()};
}

inline std::string doubles(std::initializer_list<double> values) {
    return {reinterpret_cast<const char*>(values.begin()), 8 * values.size()};
}

inline std::string with_word(std::string bytes, std::size_t offset, std::int32_t word) {
    return bytes.replace(offset, 4, words({word}));
}

// The first variable of the file "f.mat" of these bytes; 99 when the target is left alone.
inline Array loaded(const std::string& bytes) {
    write_file("f.mat", bytes);
    Array x = 99;
    load(TM("f"), &x);
    return x;
}

// Whether the values agree in everything that a file can keep.
inline testing::AssertionResult same_value(const Array& actual, const Array& expected) {
    const auto kind = [](const Array& x) { return std::tuple(x.isc(), x.isstr(), x.islogical(), x.issparse()); };
    if (kind(actual) == kind(expected)) return arrays_agree(actual, expected);
    return testing::AssertionFailure() << "complex, text, logical and sparse are "
                                       << testing::PrintToString(kind(actual));
}

// Cut anywhere inside its only variable, which starts at `start`, the file gives one error and no value.
inline void expect_every_cut_reported(const std::string& bytes, std::size_t start) {
    for (std::size_t length = 1; length < bytes.size(); ++length) {
        if (length == start) continue;
        EXPECT_ARRAY_EQ(loaded(bytes.substr(0, length)), length < start ? Array(99) : nop_M) << length;
        EXPECT_EQ(take_errors().size(), 1U) << length;
    }
}
