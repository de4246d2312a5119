// Files and directories.
#pragma once

#include <string>

namespace platform {

// Whether the path names a file, not a directory, that may be read.
bool file_exists(const std::string& path);

bool is_directory(const std::string& path);

// Whether both paths lead to one existing file, through whatever links.
bool is_same_file(const std::string& a, const std::string& b);

// Removes a file, if it can, but never a directory.
void remove_file(const std::string& path);

// These give 0 on success and 1 on failure. Only an empty directory can be removed.
int set_current_dir(const std::string& directory);
int create_dir(const std::string& directory);
int remove_dir(const std::string& directory);

// The empty text on failure.
std::string get_current_dir();

// The absolute form of a path that need not exist, without "." and ".."; the empty text on failure.
std::string get_full_path(const std::string& path);

}  // namespace platform
