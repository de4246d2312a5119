#include "platform/replacement.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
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

// Creates an empty file of a new name beside the target, with the mode that the process's mask gives new files.
int new_temporary(const std::string& target, std::string& name) {
    static std::atomic<unsigned> serial = 0;
    const std::string directory = directory_of(target);
    const std::string base = target.substr(directory.size()).substr(0, kept_name_length);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = directory + "." + base + "." + std::to_string(getpid()) + "-" + std::to_string(serial++);
        const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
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

void sync_directory(const std::string& directory) {
    const int descriptor = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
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
        const int descriptor = new_temporary(target_, temporary_);
        if (descriptor >= 0) temporaries().add(temporary_);
        if (descriptor >= 0 && (!exists || took_status(descriptor, status))) {
            way_ = Way::rename;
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

bool Replacement::renamed_over() {
    bool done = flushed(stream_) && fsync(fileno(stream_)) == 0;
    done = std::fclose(stream_) == 0 && done;
    stream_ = nullptr;
    if (!done || rename(temporary_.c_str(), target_.c_str()) != 0) return false;
    temporaries().remove(temporary_);
    temporary_.clear();
    sync_directory(directory_of(target_));
    return true;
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
