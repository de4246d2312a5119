// What the tests of texts and files share.
#pragma once

#include <cmath>

#include "tests/support/fixture.h"

using namespace std::string_literals;

// Whether the value is flagged as text and has these characters in these sizes.
inline testing::AssertionResult is_text(const Array& actual, const Array& expected) {
    if (!actual.isstr()) return testing::AssertionFailure() << "the value is no text";
    return arrays_agree(actual, expected) << " in \"" << text(actual) << '"';
}

inline testing::AssertionResult is_text(const Array& actual, const std::string& expected) {
    return is_text(actual, text_rows({expected}));
}

#define EXPECT_TEXT(...) EXPECT_TRUE(is_text(__VA_ARGS__))

inline Array text_row(const std::string& characters) { return text_rows({characters}); }

inline Cell texts(std::initializer_list<const char*> list) {
    Cell result(0, 1, list.size());
    for (int k = 1; const char* characters : list) result.r(k++) = TM(characters);
    return result;
}

// The bytes that pairs of hexadecimal digits stand for; blanks are for the reader.
inline std::string bytes_of(std::string digits) {
    std::erase(digits, ' ');
    std::string bytes;
    for (std::size_t k = 0; k < digits.size(); k += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(k, 2), nullptr, 16));
    return bytes;
}

using Messages = std::vector<std::string>;

// Closes the files that a test leaves open.
class FileTest : public ScratchDirectoryTest {
protected:
    ~FileTest() override { fclose(TM("all")); }

    // The identifier of a new file of these bytes, open for reading.
    static Array open_holding(const std::string& bytes, const char* format = "n") {
        write_file("data", bytes);
        return fopen(TM("data"), TM("r"), TM(format));
    }
};
