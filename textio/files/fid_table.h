// The table of the files that the program has opened, by their identifiers.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "core/machine.h"

inline namespace arraxis {

enum : int { no_fid = -1, stdin_fid, stdout_fid, stderr_fid, first_file_fid, last_fid = 128 };

struct FidEntry {
    bool open = false;
    std::FILE* stream = nullptr;  // null for the three standard identifiers, which are always open
    machine_format format = native_machine_format;
    std::string name = {};
    std::string mode = {};
};

// The entry of an identifier from 0 to last_fid.
const FidEntry& fid_entry(int fid);

// Whether the value has one element, as an identifier must; if not, that is reported.
bool check_fid_size(const M<double>& fid);

// The identifier of an open file, or no_fid after a report. Without `report_closed` only a wrong size is reported.
int check_fid(const M<double>& fid, bool report_closed = true);

// The stream of an open identifier, which is null for a standard one; nothing after a report.
std::optional<std::FILE*> fid_to_stream(const M<double>& fid);

// Enters an open file under the lowest free identifier. When that is last_fid, the process ends after a report.
int add_fid(FidEntry entry);

// Closes the file, if it is open, and tells whether that succeeded.
bool close_fid(int fid);

inline const char* ferror_message(bool failure) { return failure ? "File error" : ""; }

}  // namespace arraxis
