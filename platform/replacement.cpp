#include "platform/replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <mutex>
#include <optional>
#include <set>

namespace platform {
namespace {

// Linux's own limit on the links followed in resolving a path.
constexpr int most_links = 40;
// What is kept of the target's name in the temporary's, which must stay within the longest name of a file.
constexpr std::size_t kept_name_length = 200;

// Temporaries that still exist are removed when the process ends through exit(), as it may on a reported error.
class Temporaries {
public:
    ~Temporaries() {
        for (const std::string& path : paths_) unlink(path.c_str());
    }
    void add(const std::string& path) {
        const std::lock_guard lock(mutex_);
        paths_.insert(path);
    }
    void remove(const std::string& path) {
        const std::lock_guard lock(mutex_);
        paths_.erase(path);
    }

private:
    std::mutex mutex_;
    std::set<std::string> paths_;
};

Temporaries& temporaries() {
    static Temporaries live;
    return live;
}

// With its final "/"; empty for a bare name.
std::string directory_of(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// The path that a chain of symbolic links leads to; the path itself when it is no link.
std::string resolved(std::string path) {
    for (int hop = 0; hop < most_links; ++hop) {
        char link[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), link, sizeof link);
        if (length < 0 || length == sizeof link) return path;
        const std::string next(link, length);
        path = next.starts_with('/') ? next : directory_of(path) + next;
    }
    return path;
}

// The serials of the temporaries of this process.
constinit std::atomic<unsigned> temporary_serial = 0;

// The name of a temporary beside the target, less the "PID-SERIAL" that ends it.
std::string temporary_prefix(const std::string& target) {
    const std::string directory = directory_of(target);
    return directory + "." + target.substr(directory.size()).substr(0, kept_name_length) + ".";
}

// Gives `make` new names beside the target until it makes something of one, which becomes `name`; false, with errno,
// when it fails for another reason than that the name is taken, or too often.
template <class Make>
bool made_beside(const std::string& target, std::string& name, Make make) {
    const std::string prefix = temporary_prefix(target) + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = prefix + std::to_string(temporary_serial++);
        if (make(candidate)) {
            name = candidate;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// Creates an empty file of a new name beside the target, with the mode that the process's mask gives new files.
int new_temporary(const std::string& target, std::string& name) {
    int descriptor = -1;
    made_beside(target, name, [&](const std::string& path) {
        descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return descriptor >= 0;
    });
    return descriptor;
}

// An unnamed file is linked by its name in the process's table of descriptors, as linking it by the descriptor alone
// takes a privilege.
constexpr const char* descriptor_table = "/proc/self/fd/";

// An unnamed file in the target's directory, with the mode that the process's mask gives new files: nothing of it
// outlives the process until it is linked in. -1 where the file system or the kernel has no such files.
int unnamed_temporary(const std::string& target) {
    if (access(descriptor_table, X_OK) != 0) return -1;
    const std::string directory = directory_of(target);
    return open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// Gives the unnamed file a new name beside the target.
bool linked_beside(int descriptor, const std::string& target, std::string& name) {
    const std::string path = descriptor_table + std::to_string(descriptor);
    return made_beside(target, name, [&](const std::string& link) {
        return linkat(AT_FDCWD, path.c_str(), AT_FDCWD, link.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
}

// The process whose temporary of the target this is, if it is one: the name ends in "PID-SERIAL".
std::optional<pid_t> maker_of(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    name.remove_prefix(prefix.size());
    const std::size_t dash = name.find('-');
    const auto digits = [](std::string_view part) {
        return !part.empty() && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == name.npos || !digits(name.substr(0, dash)) || !digits(name.substr(dash + 1))) return std::nullopt;
    pid_t process = 0;
    if (std::from_chars(name.data(), name.data() + dash, process).ec != std::errc()) return std::nullopt;
    return process;
}

bool is_running(pid_t process) { return kill(process, 0) == 0 || errno == EPERM; }

// Removes the temporary of the name if it has been stranded: made by this user, and neither its maker still runs nor
// does any process, here or on another machine that shares the directory, hold its lock.
void remove_if_stranded(int directory, const char* name) {
    const int descriptor = openat(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return;
    struct stat opened, named;
    if (fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
        flock(descriptor, LOCK_EX | LOCK_NB) == 0 && fstatat(directory, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
        unlinkat(directory, name, 0);
    }
    close(descriptor);
}

// Removes what replacements of the target left behind when their processes were killed.
void clear_stranded(const std::string& target) {
    const std::string prefix = temporary_prefix(target), directory = directory_of(target);
    DIR* listing = opendir(directory.empty() ? "." : directory.c_str());
    if (!listing) return;
    const std::string_view own_prefix = std::string_view(prefix).substr(directory.size());
    while (const dirent* entry = readdir(listing)) {
        const std::optional<pid_t> maker = maker_of(entry->d_name, own_prefix);
        if (maker && *maker != getpid() && !is_running(*maker)) remove_if_stranded(dirfd(listing), entry->d_name);
    }
    closedir(listing);
}

// The owner and group first, as changing them clears the set-user and set-group bits.
bool took_status(int descriptor, const struct stat& status) {
    if ((status.st_uid != geteuid() || status.st_gid != getegid()) &&
        fchown(descriptor, status.st_uid, status.st_gid) != 0) {
        return false;
    }
    return fchmod(descriptor, status.st_mode & 07777) == 0;
}

bool wrote_all(int descriptor, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = write(descriptor, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        count -= written;
    }
    return true;
}

// Whether all of the stream, from its start, went into the file.
bool copied(std::FILE* stream, int descriptor) {
    std::rewind(stream);
    char buffer[1 << 16];
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, stream)) {
        if (!wrote_all(descriptor, buffer, count)) return false;
    }
    return !std::ferror(stream);
}

// A file system that cannot reserve space leaves the writes to find out.
bool reserved(int descriptor, off_t size) {
    return size == 0 || fallocate(descriptor, 0, 0, size) == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

// Neither a directory that this process may not read nor one on a file system that answers EINVAL can be synced:
// their names are kept as well as the file system keeps them.
bool synced_directory(const std::string& directory) {
    const int descriptor = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return errno == EACCES;
    const bool done = fsync(descriptor) == 0 || errno == EINVAL;
    const int problem = errno;
    close(descriptor);
    errno = problem;
    return done;
}

bool flushed(std::FILE* stream) { return std::fflush(stream) == 0 && !std::ferror(stream); }

}  // namespace

// A link to a pipe, such as /dev/stdout, leads to no path: that stream is opened through the link.
Replacement::Replacement(const std::string& target) : target_(target) {
    struct stat status;
    const bool exists = stat(target_.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) return;  // a name that no file can have, such as one that is too long
    if (exists && S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return;
    }
    if (exists && faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return;
    if (exists && !S_ISREG(status.st_mode)) {
        stream_ = std::fopen(target_.c_str(), "wb");
        return;
    }
    target_ = resolved(target_);
    if (!exists || status.st_nlink == 1) {
        clear_stranded(target_);
        int descriptor = unnamed_temporary(target_);
        way_ = Way::link_in;
        if (descriptor < 0) {
            descriptor = new_temporary(target_, temporary_);
            way_ = Way::rename;
        }
        if (descriptor >= 0 && !temporary_.empty()) temporaries().add(temporary_);
        // Held until the file has its place, the lock tells clear_stranded() of other processes to leave its name.
        // Where the file system has no locks, theirs fail too.
        if (descriptor >= 0) flock(descriptor, LOCK_EX);
        if (descriptor >= 0 && (!exists || took_status(descriptor, status))) {
            stream_ = fdopen(descriptor, "wb");
            if (!stream_) close(descriptor);
            return;
        }
        if (descriptor >= 0) close(descriptor);
        const int problem = errno;
        abandon();
        errno = problem;
        if (!exists) return;
    }
    way_ = Way::copy_in;
    stream_ = std::tmpfile();
}

Replacement::~Replacement() { abandon(); }

void Replacement::abandon() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    if (temporary_.empty()) return;
    unlink(temporary_.c_str());
    temporaries().remove(temporary_);
    temporary_.clear();
}

bool Replacement::commit() {
    if (!stream_) return false;
    bool done = false;
    switch (way_) {
        case Way::link_in:
        case Way::rename: done = renamed_over(); break;
        case Way::copy_in: done = copied_in(); break;
        case Way::direct:
            done = flushed(stream_);
            done = std::fclose(stream_) == 0 && done;
            stream_ = nullptr;
            break;
    }
    const int problem = errno;
    abandon();
    errno = problem;
    return done;
}

// The stream stays open, and so the file locked, until the file has taken the target's place.
bool Replacement::renamed_over() {
    const int descriptor = fileno(stream_);
    bool done = flushed(stream_) && fsync(descriptor) == 0;
    if (done && way_ == Way::link_in) {
        done = linked_beside(descriptor, target_, temporary_);
        if (done) temporaries().add(temporary_);
    }
    done = done && rename(temporary_.c_str(), target_.c_str()) == 0;
    if (done) {
        temporaries().remove(temporary_);
        temporary_.clear();
    }
    done = std::fclose(stream_) == 0 && done;
    stream_ = nullptr;
    return done && synced_directory(directory_of(target_));
}

bool Replacement::copied_in() {
    if (!flushed(stream_)) return false;
    const off_t size = ftello(stream_);
    const int descriptor = open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool done = size >= 0 && reserved(descriptor, size) && copied(stream_, descriptor) &&
                      ftruncate(descriptor, size) == 0 && fsync(descriptor) == 0;
    return close(descriptor) == 0 && done;
}

bool replace_file(const std::string& target, std::string_view bytes) {
    Replacement file(target);
    return file && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size()) &&
           file.commit();
}

}  // namespace platform
