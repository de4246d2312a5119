/*
 * Keeps the open files in a fixed array whose index is the identifier. An entry goes in through
 * occupy_slot and comes out through vacate_slot, both of which hold file_table_lock while they
 * change the slot. Closing works on the entry that was taken out, after the lock has been
 * released, so a slow flush doesn't hold up other users of the lock. check_fid turns a caller's
 * value into an index that is legal and open, and fid_to_stream builds on it.
 */
#include "textio/files/fid_table.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/arrays.h"
#include "core/locks.h"
#include "core/report.h"
#include "core/rounding.h"

inline namespace arraxis {
namespace {

std::array<FidEntry, last_fid + 1> fid_table = {{{.open = true, .name = "\"stdin\"", .mode = "r"},
                                                 {.open = true, .name = "\"stdout\"", .mode = "a"},
                                                 {.open = true, .name = "\"stderr\"", .mode = "a"}}};

// The last slot is never kept: a file that comes to it is one too many.
int occupy_slot(FidEntry entry) {
    const LockGuard lock(file_table_lock);
    // The search covers 3 to 127. With all of those open it stops at 128 without testing that
    // slot, and add_fid takes this result as "full".
    int fid = first_file_fid;
    while (fid < last_fid && fid_table[fid].open) ++fid;
    fid_table[fid] = std::move(entry);
    return fid;
}

FidEntry vacate_slot(int fid) {
    const LockGuard lock(file_table_lock);
    // The empty entry left behind has `open` false, so the slot is free at once and a second close
    // finds nothing to do.
    return std::exchange(fid_table[fid], {});
}

bool close_stream(const FidEntry& entry) {
    // The error indicator has to be read before fclose, which ends the stream. `has_output` keeps
    // a mere read error from counting as lost output.
    const bool output_lost = entry.has_output && std::ferror(entry.stream);
    return std::fclose(entry.stream) == 0 && !output_lost;
}

}  // namespace

const FidEntry& fid_entry(int fid) { return fid_table[fid]; }

bool check_fid_size(const M<double>& fid) {
    if (fid.size() != 1) report("Size of fid %s not one.", fid);
    return fid.size() == 1;
}

int check_fid(const M<double>& fid, bool report_closed) {
    if (!check_fid_size(fid)) return no_fid;
    const int index = trunc_int_sat(first_value(fid));
    const bool legal = index >= 0 && index <= last_fid;
    if (legal && fid_table[index].open) return index;
    if (report_closed) report(legal ? "Fid not opened." : "Illegal fid.");
    return no_fid;
}

std::optional<std::FILE*> fid_to_stream(const M<double>& fid) {
    const int index = check_fid(fid);
    return index == no_fid ? std::nullopt : std::optional(fid_table[index].stream);
}

bool fid_available() {
    const LockGuard lock(file_table_lock);
    // Leaves out the last slot, as occupy_slot does, so that 125 files can be open at once.
    return std::any_of(fid_table.begin() + first_file_fid, fid_table.end() - 1,
                       [](const FidEntry& entry) { return !entry.open; });
}

int add_fid(FidEntry entry) {
    const int fid = occupy_slot(std::move(entry));
    if (fid != last_fid) return fid;
    close_fid(fid);  // the report may throw
    report(too_many_files);
    return no_fid;
}

void note_output(int fid) { fid_table[fid].has_output = true; }

bool close_fid(int fid) {
    const FidEntry entry = vacate_slot(fid);
    return entry.open && close_stream(entry);
}

std::vector<std::string> close_all_fids() {
    std::vector<std::string> incomplete;
    // Starts after the standard identifiers, which have no stream to close.
    for (int fid = first_file_fid; fid <= last_fid; ++fid) {
        const FidEntry entry = vacate_slot(fid);
        if (entry.open && !close_stream(entry)) incomplete.push_back(entry.name);
    }
    return incomplete;
}

}  // namespace arraxis
