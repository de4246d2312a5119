/*
 * Implements miniM, an array of doubles with up to four dimensions, stored column by column in
 * memory from malloc. The constructors from numbers and text build a row and move it in, and copy
 * assignment makes a full copy before it swaps. Indices count from 1, except the offset of addr. A
 * bad index is passed to vexa::report, and if that returns, the caller gets a substitute in place
 * of an element outside the array.
 */
#include "vexa/record.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

#include "vexa/handlers.h"
#include "vexa/model/value.h"

namespace {

miniM row_of(std::initializer_list<double> values) {
    const int extents[] = {1, static_cast<int>(values.size())};
    miniM row(2, extents, false);
    std::copy_n(values.begin(), row.size(), row.data);
    return row;
}

miniM row_of(const char* text) {
    const int extents[] = {1, static_cast<int>(std::strlen(text))};
    miniM row(2, extents, true);
    // Going through signed char gives the same values whether or not plain char is signed: the
    // byte 0xE9 becomes -23.
    std::transform(text, text + row.size(), row.data, [](char c) { return static_cast<signed char>(c); });
    return row;
}

// The reference can be written to, so a write through a bad index ends up here and leaves the
// arrays alone.
double& spare_element(const char* message) {
    static double spare = 0;
    vexa::report(message);
    return spare;
}

}  // namespace

miniM::miniM(int dimensions, const int* extents, bool is_text)
    : ndims(std::clamp(dimensions, 2, 4)), dims{1, 1, 1, 1}, isstr(is_text) {
    // Counted in double because an int could overflow: 50000 by 50000 is 2.5e9, which is over
    // INT_MAX and is reported as out of memory without an attempt to allocate.
    double count = 1;
    for (int k = 0; k < std::min(dimensions, 4); ++k) {
        // Negative extents count as 0, and those past the fourth are ignored. A single extent n
        // gives an n by 1 array.
        dims[k] = std::max(extents[k], 0);
        count *= dims[k];
    }
    if (count < 1) return;
    // The extra element keeps the address for an offset equal to size(), which addr allows, inside
    // the block.
    if (count < INT_MAX) data = static_cast<double*>(std::malloc((static_cast<std::size_t>(count) + 1) * sizeof *data));
    if (!data) vexa::report(vexa::out_of_memory);
}

miniM::miniM(double a) : miniM(row_of({a})) {}
miniM::miniM(double a, double b) : miniM(row_of({a, b})) {}
miniM::miniM(double a, double b, double c) : miniM(row_of({a, b, c})) {}
miniM::miniM(double a, double b, double c, double d) : miniM(row_of({a, b, c, d})) {}
miniM::miniM(const char* text) : miniM(row_of(text)) {}

miniM::miniM(const miniM& other) : miniM(4, other.dims, other.isstr) {
    // All four extents were passed above, which set ndims to 4, so the true number is put back.
    ndims = other.ndims;
    std::copy_n(other.data, std::min(size(), other.size()), data);
}

miniM::miniM(miniM&& other) noexcept { *this = std::move(other); }

miniM& miniM::operator=(const miniM& other) {
    // Needs addressof because this class's own operator & ends the program.
    if (this != std::addressof(other)) *this = miniM(other);
    return *this;
}

miniM& miniM::operator=(miniM&& other) noexcept {
    // Nothing is freed here: the former contents pass to other.
    std::swap(ndims, other.ndims);
    std::swap(dims, other.dims);
    std::swap(isstr, other.isstr);
    std::swap(data, other.data);
    return *this;
}

void miniM::release() {
    // The pointer is cleared as it is freed, so a second release does no harm.
    std::free(std::exchange(data, nullptr));
    ndims = -1;
    dims[0] = dims[1] = 0;
}

int miniM::size(int dim) const {
    if (dim >= 1 && dim <= 4) return dims[dim - 1];
    vexa::report("miniM::size: dim out of range");
    return 0;
}

double* miniM::addr(int offset) const {
    if (offset >= 0 && offset <= size()) return data + offset;
    vexa::report("miniM addr: offset out of range.");
    return data;
}

double& miniM::r(int k) const { return k >= 1 && k <= size() ? data[k - 1] : spare_element("miniM.r: r out of range"); }

double& miniM::r(int row, int col) const { return r(row, col, 1); }

double& miniM::r(int row, int col, int page) const {
    if (row < 1 || row > rows()) return spare_element("miniM.r: r out of range");
    if (col < 1 || col > cols()) return spare_element("miniM.r: c out of range");
    // The test of data covers an array that has extents but got no memory.
    if (page < 1 || page > dims[2] || !data) return spare_element("miniM.r: z out of range");
    // In a 3 by 4 array, row 2 and column 3 of page 1 give 1 + 3 * 2 = 7.
    return data[row - 1 + rows() * (col - 1 + cols() * (page - 1))];
}

void miniM::to_string(int row, char* buf, int cap) const {
    if (row < 1 || row > rows()) return vexa::report("miniM::to_string: row out of range");
    if (cap < 1) return;
    if (data && !isstr) {
        // Of a row of numbers only the first is written.
        std::snprintf(buf, cap, "%g", data[row - 1]);
        return;
    }
    // Leaves room for the terminator: 5 columns and a cap of 4 give 3 characters. Without data the
    // string is empty.
    const int length = data ? std::min(cols(), cap - 1) : 0;
    for (int col = 0; col < length; ++col) buf[col] = vexa::byte_of(data[row - 1 + rows() * col]);
    buf[length] = '\0';
}

void miniM::to_string(char* buf, int cap) const {
    // An array without rows gives an empty string here, where asking for row 1 would be reported.
    if (rows() >= 1) return to_string(1, buf, cap);
    if (cap >= 1) buf[0] = '\0';
}

miniM* miniM::operator&() {
    vexa::report("miniM operator & called");
    std::exit(1);
}
