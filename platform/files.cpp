/*
 * Answers questions about paths and changes the file system through system calls. Failures raise
 * no error of their own but become false, 1 or an empty text, and remove_file() reports nothing.
 */
#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace platform {

bool file_exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) && access(path.c_str(), R_OK) == 0;
}

bool is_directory(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool is_same_file(const std::string& a, const std::string& b) {
    struct stat first, second;
    if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0) return false;
    // Inode numbers are unique only within one device, so both must agree.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void remove_file(const std::string& path) { unlink(path.c_str()); }

int set_current_dir(const std::string& directory) { return chdir(directory.c_str()) != 0; }
// The process's mask takes bits away: under 022 the directory gets 0755.
int create_dir(const std::string& directory) { return mkdir(directory.c_str(), 0777) != 0; }
int remove_dir(const std::string& directory) { return rmdir(directory.c_str()) != 0; }

std::string get_current_dir() {
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
}

std::string get_full_path(const std::string& path) {
    std::error_code ignored;
    // Worked out on the text, without following links: in /home, "x/../y" gives "/home/y".
    return std::filesystem::absolute(path, ignored).lexically_normal();
}

}  // namespace platform
