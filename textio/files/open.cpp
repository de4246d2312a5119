// Opening and closing files.
#include <vector>

#include "arraxis/files.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"
#include "textio/files/fid_table.h"
#include "textio/files/streams.h"

inline namespace arraxis {
namespace {

struct Opening {
    M<double> fid;
    M<double> message = {};
};

// Adds 'b' unless the mode already chooses binary or text: "r" becomes "rb" and "r+" becomes
// "r+b", while "rt" stays. Without it, Windows would translate line ends.
std::string stdio_mode(const M<double>& mode) {
    const std::string letters = c_text_of(mode);
    return letters.find_first_of("bt") == letters.npos ? letters + 'b' : letters;
}

machine_format byte_order(const M<double>& format) {
    const machine_format named = parse_machine_format(format);
    if (named != machine_format::unknown) return named;
    warning("fopen: don't know how to convert from machine format");
    return native_machine_format;
}

// The identifiers in rising order, as a row. The three standard ones are left out.
M<double> open_fids() {
    std::vector<double> fids;
    for (int fid = first_file_fid; fid <= last_fid; ++fid) {
        if (fid_entry(fid).open) fids.push_back(fid);
    }
    return row_of(fids);
}

// Does the work of the forms of fopen that open a file. Each failure gives no_fid together with a
// message; success leaves the message empty. The entry is filled in first but reaches the table
// only once its stream is open, so a failed open takes up no identifier.
Opening open_file(const M<double>& name, const M<double>& mode, const M<double>& format) {
    FidEntry entry{.open = true, .name = c_text_of(name), .mode = stdio_mode(mode)};
    if (entry.name.empty()) return {no_fid, text_value("filename is empty")};
    entry.format = byte_order(format);
    // The name "all" opens nothing and asks for the list of open identifiers instead, so a file of
    // exactly that name can't be opened here.
    if (entry.name == "all") return {open_fids()};

    // Checked first, so that no file is made or emptied for nothing.
    if (!fid_available()) {
        report(too_many_files);
        return {no_fid, text_value(too_many_files)};
    }
    entry.stream = open_stream(entry.name, entry.mode);
    if (!entry.stream) return {no_fid, text_value(ferror_message(true))};
    // add_fid looks for a slot afresh, because another thread may have taken the last one since
    // fid_available was asked. In that case it has already closed the stream.
    const int fid = add_fid(std::move(entry));
    return {fid, fid == no_fid ? text_value(too_many_files) : M<double>()};
}

}  // namespace

M<double> fopen(M<double> name) {
    // Only a single number is taken as an identifier to look up. Text opens a file even when it is
    // one character long, which is why isstr is tested before the size.
    if (name.isstr() || name.size() != 1) return fopen(name, text_value("r"));
    // An identifier that isn't open gives nop_M without a report; the `false` silences it.
    const int fid = check_fid(name, false);
    return fid == no_fid ? nop_M : text_value(fid_entry(fid).name);
}

M<double> fopen(M<double> name, M<double> mode) { return fopen(name, mode, text_value("n")); }
M<double> fopen(M<double> name, M<double> mode, M<double> format) {
    return unwinding_refusals([&] { return open_file(name, mode, format).fid; });
}

M<double> fopen(M<double> name, i_o_t, Mr<double> fid, Mr<double> message) {
    return fopen(name, text_value("r"), i_o, fid, message);
}

M<double> fopen(M<double> name, M<double> mode, i_o_t, Mr<double> fid, Mr<double> message) {
    return fopen(name, mode, text_value("l"), i_o, fid, message);
}

M<double> fopen(M<double> name, M<double> mode, M<double> format, i_o_t, Mr<double> fid, Mr<double> message) {
    return unwinding_refusals([&] {
        const Opening opening = open_file(name, mode, format);
        fid = opening.fid;
        message = opening.message;
        return x_M;
    });
}

M<double> fopen(M<double> fid, i_o_t, Mr<double> name, Mr<double> mode, Mr<double> format) {
    const int index = check_fid(fid, false);
    // A closed or illegal identifier gets a default entry, so that all three outputs become empty
    // texts. For an open file the mode is the one that stdio_mode made, such as "rb" for "r".
    const FidEntry entry = index == no_fid ? FidEntry() : fid_entry(index);
    name = text_value(entry.name);
    mode = text_value(entry.mode);
    format = text_value(entry.open ? machine_format_name(entry.format) : "");
    return x_M;
}

M<double> fclose(M<double> fid) {
    // Any text closes all files, whatever it says. A file whose output may be incomplete gives a
    // warning with its name, and the others are closed all the same.
    if (fid.isstr()) {
        for (const std::string& name : close_all_fids()) warning(could_not_write_file, name.c_str());
        return x_M;
    }
    if (!check_fid_size(fid)) return x_M;
    // Refused before check_fid is asked, since that would accept 0, 1 and 2 as open, and close_fid
    // would then pass their null stream to fclose. Negative numbers end here too.
    if (trunc_int_sat(first_value(fid)) < first_file_fid) {
        return fail("fclose: can not close stdin/stdout/stderr, fid is %s", fid);
    }
    const int index = check_fid(fid);
    if (index == no_fid) return x_M;
    return close_fid(index) ? 0 : -1;
}

M<double> stdinM() { return stdin_fid; }
M<double> stdoutM() { return stdout_fid; }
M<double> stderrM() { return stderr_fid; }

}  // namespace arraxis
