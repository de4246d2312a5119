// Prints and scans under any format, and reads any text as a number. Up to the first zero byte the input is the
// format, and the rest is the text. What comes back must keep within what was given. A format with a number of more
// than five digits is passed over: such widths ask for gigabytes in earnest, and the tests hold the bounds on them.
// Covers: textio/formatted/*.cpp textio/strings/decimals.cpp
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "arraxis.h"
#include "core/text.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// Each conversion takes its turn at a text, a row of numbers of every kind, and a complex value.
M<M<double>> values_for(const M<double>& text) {
    const M<double> numbers = (BR(-1.5), 0.0, 65, 1e300, -0.0, Inf, NaN, 4294967296.0, -2147483649.0);
    return (CL(text), numbers, 3.0 - 4.0 * i, text, 7.0);
}

bool has_long_number(std::string_view format) {
    for (std::size_t digits = 0; const char character : format) {
        digits = character >= '0' && character <= '9' ? digits + 1 : 0;
        if (digits > 5) return true;
    }
    return false;
}

void scan_file(std::string_view text, const M<double>& format) {
    std::ofstream("input.txt", std::ios::binary).write(text.data(), std::ssize(text));
    const M<double> fid = fopen(TM("input.txt"), TM("r"));
    M<double> values, count, message;
    fscanf(fid, format, Inf, i_o, values, count, message);
    fclose(fid);
    require(isempty(fopen(TM("all"))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv_set_error_handler([](const char*) {});
    qv_set_warning_handler([](const char*) {});
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end_of_format = std::min(input.find('\0'), input.size());
    if (has_long_number(input.substr(0, end_of_format))) return 0;
    const M<double> format = text_value(input.substr(0, end_of_format));
    const std::string_view text_bytes = input.substr(std::min(end_of_format + 1, input.size()));
    const M<double> text = text_value(text_bytes);

    sprintf(format);
    sprintf(format, values_for(text));

    M<double> values, count, message, next;
    sscanf(text, format, Inf, i_o, values, count, message, next);
    if (next.size() == 1) require(next.r(1) >= 1 && next.r(1) <= text.size() + 1);
    sscanf(text, format, (BR(2.0), Inf));
    scan_file(text_bytes, format);
    str2num(text);
    return 0;
}
