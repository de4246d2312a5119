// Writing a file so that a failure leaves what was there before.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// A stream whose bytes take the place of a file's contents only once all of them have been written.
//
// A regular file, or one that does not exist yet, is written as an unnamed temporary file in its directory, which is
// linked in beside it as ".NAME.PID-SERIAL" once complete and renamed over it. Where the file system has no unnamed
// files, the temporary has that name from the start. A temporary of that name that a killed process left is removed
// by the next replacement of the same file, once its process has ended and no process holds its lock. An existing
// file keeps its mode and, where this process may give them, its owner and group. Through a symbolic link the file it
// leads to is replaced, and the link stays. Where no temporary file can be made beside the target (a directory that
// this process may not write in) or the file has further names (hard links, which must see the new contents too), the
// bytes are gathered in an unnamed temporary file and copied into the target once space for all of them has been
// reserved. A device, a pipe or a socket is written directly.
//
// A directory, a file that this process may not write, or a name that no file can have, is refused before anything is
// made.
class Replacement {
public:
    explicit Replacement(const std::string& target);
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    // Abandons the bytes, unless they have been committed.
    ~Replacement();

    // Whether there is a stream to write on.
    explicit operator bool() const { return stream_ != nullptr; }
    std::FILE* get() const { return stream_; }

    // Writes out all that was written, durably, and puts it in the target's place. False when anything failed, in
    // which case the target is as it was, unless it is a device or a pipe, a write into it failed after space for
    // all of the bytes had been reserved, or its directory could not be synced once the new file had taken its
    // place, which a crash then may undo. errno then tells why.
    bool commit();

private:
    enum class Way { link_in, rename, copy_in, direct };

    void abandon();
    bool renamed_over();
    bool copied_in();

    std::string target_;
    std::string temporary_;
    Way way_ = Way::direct;
    std::FILE* stream_ = nullptr;
};

// Puts the bytes in the place of the file's contents, as a Replacement does; false on failure.
bool replace_file(const std::string& target, std::string_view bytes);

}  // namespace platform
