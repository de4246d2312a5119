#include "arraxis/conversions.h"

#include <algorithm>
#include <cstring>

#include "arraxis/console.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"

inline namespace arraxis {
namespace {

// The variable and its name last as long as the process.
template <class T>
M<T>& variable_in_slot(const char* name, void** slot) {
    if (!*slot) {
        char* kept_name =
            name ? std::strcpy(static_cast<char*>(chunk_alloc_or_exit(std::strlen(name) + 1)), name) : nullptr;
        *slot = new M<T>(kept_name, 0, 0);
    }
    return *static_cast<M<T>*>(*slot);
}

const char* why_not_a_number(const M<double>& a) {
    if (a.size() != 1) return "not scalar";
    if (a.isc()) return "complex";
    if (a.isstr()) return "string";
    return a.issparse() ? "sparse" : nullptr;
}

// Fills the buffer with the characters of n codes, as many as fit before the closing 0, and warns when they were cut.
template <class Code>
void fill_buffer(char* buffer, int size, int n, const Code& code) {
    if (size < 1) return;
    const int kept = std::clamp(n, 0, size - 1);
    for (int k = 0; k < kept; ++k) buffer[k] = character_of(code(k));
    buffer[kept] = '\0';
    if (n < size) return;
    warning("Mstr: buffer too small - chopped");
    qv_print(buffer);
    qv_print("...\n");
}

}  // namespace

M<double> TM(const char* text) {
    M<double> result = text_value(text ? text : "");
    if (text == l_Mp) result.setname(l_Mp);
    return result;
}

void Mstr(const double* codes, int n, char* buffer, int size) {
    fill_buffer(buffer, size, n, [&](int k) { return codes[k]; });
}

// A sparse value may be far too large for full storage, so its codes are read one at a time.
void Mstr(const M<double>& text, char* buffer, int size) {
    if (!text.issparse()) return Mstr(text.pr, text.size(), buffer, size);
    fill_buffer(buffer, size, text.size(), [&](int k) { return element_at(text, k).real(); });
}

double scalar(const M<double>& a) {
    const char* reason = why_not_a_number(a);
    if (!reason) return *a.pr;
    report("scalar: matrix %s is %s", a, reason);
    return 0;
}

double scalar(const M<M<double>>&) { return error("scalar: cell matrix is not accepted"); }

M<double>& void_to_M(const char* name, void** slot) { return variable_in_slot<double>(name, slot); }
M<M<double>>& void_to_MM(const char* name, void** slot) { return variable_in_slot<M<double>>(name, slot); }

}  // namespace arraxis
