// The table of the files that the program has opened, by their identifiers.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/machine.h"

inline namespace arraxis {

enum : int { no_fid = -1, stdin_fid, stdout_fid, stderr_fid, first_file_fid, last_fid = 128 };

inline constexpr const char* too_many_files = "Too many files";

struct FidEntry {
    bool open = false;
    std::FILE* stream = nullptr;  // null for the three standard identifiers, which are always open
    machine_format format = native_machine_format;
    std::string name = {};
    std::string mode = {};
    bool has_output = false;
};

// The entry of an identifier from 0 to last_fid.
const FidEntry& fid_entry(int fid);

// Whether the value has one element, as an identifier must; if not, that is reported.
bool check_fid_size(const M<double>& fid);

// The identifier of an open file, or no_fid after a report. Without `report_closed` only a wrong size is reported.
int check_fid(const M<double>& fid, bool report_closed = true);

// The stream of an open identifier, which is null for a standard one; nothing after a report.
std::optional<std::FILE*> fid_to_stream(const M<double>& fid);

// Whether an identifier is free for another file.
bool fid_available();

// Enters an open file under the lowest free identifier. When none is free, the file is closed again and no_fid given
// after a report.
int add_fid(FidEntry entry);

// Records that a write has been accepted. Its bytes may wait in the buffer, and be lost in any later call that flushes.
void note_output(int fid);

// Closes an open file, and tells whether that succeeded and no accepted write can have been lost.
bool close_fid(int fid);

// Closes all files, and gives the names of those for which close_fid would have failed.
std::vector<std::string> close_all_fids();

inline const char* ferror_message(bool failure) { return failure ? "File error" : ""; }

}  // namespace arraxis
