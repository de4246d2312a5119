// load and save: finding a file, recognising its kind, and handing each variable to that format.
#include <algorithm>
#include <array>

#include "arraxis/data_files.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"
#include "platform/files.h"
#include "platform/replacement.h"
#include "textio/files/streams.h"
#include "textio/formats/ascii.h"
#include "textio/formats/mat4.h"
#include "textio/formats/mat5.h"
#include "textio/strings/characters.h"

inline namespace arraxis {
namespace {

using Variable = M<double>*;
using Variables = std::array<Variable, 30>;

enum class matfile_kind { version4, version5, ascii };

// The variables before the first null pointer. One that follows a gap is not seen. The span points
// into `variables`, which must outlive it.
std::span<const Variable> given(const Variables& variables) {
    return {variables.begin(), std::ranges::find(variables, nullptr)};
}

std::string add_mat_extension(const std::string& name) { return with_extension(name, ".mat"); }

// A header that is cut short counts too, lest its version and its date be loaded as numbers.
bool is_mat5_header(std::string_view head) {
    // The empty head is excluded because every text starts with it; an empty file goes on to count
    // as text.
    if (!head.empty() && mat5_header_text.starts_with(head)) return true;
    if (!head.starts_with("MAT") && !head.starts_with("TALVOR")) return false;
    // A complete header is decided by its last two characters, the byte order mark. A shorter head
    // needs the words " MAT-file" and no line end, so that a short text file whose first line is a
    // heading beginning with "MAT" is still read as text.
    if (head.size() == mat5_header_size) return head.ends_with("IM") || head.ends_with("MI");
    return head.find(" MAT-file") != head.npos && head.find('\n') == head.npos;
}

// Bytes above 127 count as text, so headings in UTF-8 or Latin-1 pass. Control characters other
// than white space do not, nor does 0x7F.
bool is_text(unsigned char byte) { return is_white_space(byte) || (byte > ' ' && byte != 0x7F); }

matfile_kind kind_of(std::string_view head) {
    // Asked first, because a version 5 header itself begins with readable text and would pass for
    // ASCII below.
    if (is_mat5_header(head)) return matfile_kind::version5;
    // Only the first 32 bytes are judged. A single zero byte among them, as the binary integers of
    // a version 4 header usually contain, rules out text.
    return std::ranges::all_of(head.substr(0, 32), is_text) ? matfile_kind::ascii : matfile_kind::version4;
}

void load_ascii(const std::string& name, Variable target) {
    if (!target) return;
    // Read into a local first, so that a failed load leaves the caller's variable as it was.
    const M<double> matrix = read_ascii_matrix(name);
    if (!failed(matrix)) *target = matrix;
}

// Reads the head to find the kind, then moves to where that kind's data begin. Binary variables
// are matched to targets by position: the first in the file goes to the first target.
void load_file(const std::string& name, std::span<const Variable> targets) {
    const file_holder file(name, "rb");
    if (!file) return report("load: %s not found", name.c_str());
    std::string head(mat5_header_size, '\0');
    // Cut to the bytes that were really read; otherwise the zeros that fill up a short file would
    // make it look binary.
    head.resize(std::fread(head.data(), 1, head.size(), file.get()));
    const matfile_kind kind = kind_of(head);
    const bool version5 = kind == matfile_kind::version5;
    if (version5 && head.size() < mat5_header_size) return report(mat5_cut_short, name.c_str());
    // The seek also clears the end-of-file indicator that reading a short file has set.
    if (std::ferror(file.get()) || std::fseek(file.get(), version5 ? mat5_header_size : 0, SEEK_SET) != 0) {
        return report(could_not_read_file, name.c_str());
    }
    // The text reader opens the file again by its name, and the whole file is one matrix, so only
    // the first target is filled.
    if (kind == matfile_kind::ascii) return load_ascii(name, targets.empty() ? nullptr : targets.front());

    const auto read = version5 ? read_mat5_var : read_mat4_var;
    for (const Variable target : targets) {
        // The remaining targets are not touched.
        if (read(name.c_str(), file.get(), *target) == Loading::stops) break;
    }
}

M<double> load_variables(const M<double>& file, const Variables& targets) {
    return unwinding_refusals([&] {
        const std::string name = c_text_of(file);
        // The name is tried as it stands, and ".mat" comes in only if no such file exists: "run"
        // may become "run.mat", but "run.txt" stays because it has a dot.
        load_file(platform::file_exists(name) ? name : add_mat_extension(name), given(targets));
        return x_M;
    });
}

// Reports the first value that the format cannot store.
bool can_store(std::span<const Variable> variables, matfile_kind kind, const std::string& name) {
    // Stops at the first value that is refused, so that one save reports one value.
    return std::ranges::all_of(variables, [&](Variable x) {
        switch (kind) {
            case matfile_kind::version4: return can_write_mat4_var(*x);
            case matfile_kind::version5: return can_write_mat5_var(name.c_str(), *x);
            case matfile_kind::ascii: return true;
        }
        return true;
    });
}

// A save that reports anything leaves the file as it was.
M<double> save_variables(const M<double>& file, const Variables& variables, matfile_kind kind) {
    return unwinding_refusals([&] {
        const bool ascii = kind == matfile_kind::ascii;
        const std::string name = ascii ? c_text_of(file) : add_mat_extension(c_text_of(file));
        // Checked before the output is created, so a value that can't be stored costs no writing.
        if (!can_store(given(variables), kind, name)) return x_M;
        platform::Replacement output(name);
        if (!output) return fail(ascii ? could_not_write_file : "save: %s could not be created", name.c_str());

        if (kind == matfile_kind::version5) write_mat5_header(output.get());
        for (const Variable x : given(variables)) {
            switch (kind) {
                case matfile_kind::version4: write_mat4_var(output.get(), *x); break;
                case matfile_kind::version5: write_mat5_var(name.c_str(), output.get(), *x); break;
                case matfile_kind::ascii: write_ascii_matrix(output.get(), *x); break;
            }
        }
        // The results of the writers are not looked at in the loop, so a failed write can show
        // only in what commit gives.
        return output.commit() ? x_M : fail(could_not_write_file, name.c_str());
    });
}

}  // namespace

// What load() and the three forms of save() take after the file, and pass on as one list.
#define THIRTY_PARAMETERS                                                                                              \
    Variable x1, Variable x2, Variable x3, Variable x4, Variable x5, Variable x6, Variable x7, Variable x8,            \
        Variable x9, Variable x10, Variable x11, Variable x12, Variable x13, Variable x14, Variable x15, Variable x16, \
        Variable x17, Variable x18, Variable x19, Variable x20, Variable x21, Variable x22, Variable x23,              \
        Variable x24, Variable x25, Variable x26, Variable x27, Variable x28, Variable x29, Variable x30
// The order here is the order of the variables in the file, and the count must match the size of
// `Variables`: a name left out would end the list early or be dropped silently.
#define THIRTY_VARIABLES                                                                                           \
    x1, x2, x3, x4, x5, x6, x7, x8, x9, x10, x11, x12, x13, x14, x15, x16, x17, x18, x19, x20, x21, x22, x23, x24, \
        x25, x26, x27, x28, x29, x30

M<double> load(M<double> file, THIRTY_PARAMETERS) { return load_variables(file, {THIRTY_VARIABLES}); }

// The 1 tells that the file exists, not that loading it succeeded. The name must be exact, as
// ".mat" is not tried for this test.
int loadif(const char* file, Variable variable) {
    if (!file || !platform::file_exists(file)) return 0;
    load(text_value(file), variable);
    return 1;
}

// Reads the file as text without looking at its kind, and takes the name as given.
M<double> loadascii(M<double> file, Variable variable) {
    return unwinding_refusals([&] {
        load_ascii(c_text_of(file), variable);
        return x_M;
    });
}

M<double> save(M<double> file, THIRTY_PARAMETERS) {
    return save_variables(file, {THIRTY_VARIABLES}, matfile_kind::version5);
}

M<double> saveV4(M<double> file, THIRTY_PARAMETERS) {
    return save_variables(file, {THIRTY_VARIABLES}, matfile_kind::version4);
}

// Several variables are written one below the other with nothing between them: a 2 by 3 and a 4 by
// 3 matrix load again as one of 6 by 3, and differing widths make a file that read_ascii_matrix
// refuses as not rectangular.
M<double> saveascii(M<double> file, THIRTY_PARAMETERS) {
    return save_variables(file, {THIRTY_VARIABLES}, matfile_kind::ascii);
}

}  // namespace arraxis
