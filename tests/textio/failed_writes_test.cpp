/*
 * Checks what is on the disk after a write is killed, refused or runs out of space: old contents,
 * permissions and links have to survive, and temporaries have to go. A table gives five ways of
 * writing a file one signature, so that several tests can loop over them. Failures come from
 * signals to child processes, a limit on file size and a replaced fsync that a shared flag makes
 * fail for directories. The copying entry reads a file named source, which a test has to create
 * before it runs the table.
 */
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>

#include "tests/textio/data_files.h"

namespace {

// Whether syncing a directory fails, as it does when the disk cannot write the directory's new names.
std::atomic<bool> directory_syncs_fail = false;

}  // namespace

// Stands in for the C library's, which it calls but for the failures asked for.
extern "C" [[gnu::visibility("default")]] int fsync(int descriptor) {
    // The descriptor alone does not tell what it refers to, so fstat is asked. Regular files are
    // still synced while the flag is set, which confines the failure to the directory step.
    struct stat status;
    if (directory_syncs_fail && fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        errno = EIO;
        return -1;
    }
    // The system call is made directly, since a call to fsync here would come back to this
    // function.
    return static_cast<int>(syscall(SYS_fsync, descriptor));
}

namespace {

using FailedWrites = FileTest;

const std::string old_contents = "what was there before\n";

// One way of writing, with the name it writes to in the current directory. The lambdas capture
// nothing, which lets them convert to a plain function pointer.
struct Writer {
    const char* file;
    void (*write)(Array x);
};

// Each writes the value, or a column of its halves for wavwrite, to the file.
const Writer writers[] = {
    {"f.mat", [](Array x) { save(TM("f"), &x); }},
    {"f.mat", [](Array x) { saveV4(TM("f"), &x); }},
    {"f.txt", [](Array x) { saveascii(TM("f.txt"), &x); }},
    {"f.wav", [](Array x) { wavwrite(x(c_p) / 2, TM("f.wav")); }},
    {"f.copy", [](Array) { copyfile(TM("source"), TM("f.copy")); }},
};

// Whether the directory holds only these names, and so no temporary file.
bool holds_only(std::initializer_list<std::string> names) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(".")) found.push_back(entry.path().filename());
    // Directory entries come in no fixed order, so they are sorted before the comparison. The
    // caller's list is not sorted and has to be given in ascending order.
    std::ranges::sort(found);
    return found == std::vector(names);
}

// The names of the directory that a temporary file could have.
std::vector<std::string> hidden_names() {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        if (entry.path().filename().string().starts_with('.')) found.push_back(entry.path().filename());
    }
    std::ranges::sort(found);
    return found;
}

// Writes the file over and over in a child process, and kills it after that many microseconds.
void kill_while_writing(const Writer& writer, int microseconds) {
    // Flushing first leaves the child no copy of unwritten output, which it could otherwise print
    // a second time.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The child never leaves this loop, so it cannot return into the test and run the rest of
        // it twice.
        for (;;) writer.write(ones(300));
    }
    usleep(microseconds);
    kill(child, SIGKILL);
    // Waiting matters beyond tidiness: until it is reaped, a killed child still occupies its
    // process number and can look like a running one.
    waitpid(child, nullptr, 0);
}

// The number of a process that has ended.
pid_t ended_process() {
    const pid_t child = fork();
    // Leaving by _exit skips the exit handlers and stream buffers that the child inherited from
    // the test program.
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// A kill between the linking in of a complete file and its renaming leaves a name, which the next write removes.
TEST_F(FailedWrites, AKilledWriteLeavesNoTemporaryBeyondTheNextWrite) {
    // A megabyte makes the copy last long enough for a signal to land in the middle of it.
    write_file("source", std::string(1 << 20, 'x'));
    for (const Writer& writer : writers) {
        // Thirty kills, from 0.5 to 15 milliseconds after the fork, spread the signal over
        // different stages of a write.
        for (int delay = 500; delay <= 15000; delay += 500) kill_while_writing(writer, delay);
        writer.write(ones(2));
        EXPECT_EQ(hidden_names(), std::vector<std::string>()) << writer.file;
    }
}

TEST_F(FailedWrites, AWriteRemovesOnlyTheTemporariesThatEndedProcessesLeft) {
    // The parent of the test process serves as a process that is still running, next to one that
    // is known to have ended.
    const std::string ended = std::to_string(ended_process()), running = std::to_string(getppid());
    const std::string stranded = ".f.mat." + ended + "-0", locked = ".f.mat." + ended + "-1";
    // Each of these differs from the stranded name in one respect that must protect it: a symbolic
    // link, no number at the end, a running owner, no owner at all, another target file, or a
    // lock.
    std::vector<std::string> kept = {".f.mat." + ended + "-2", ".f.mat." + ended + "-x", ".f.mat." + running + "-0",
                                     ".f.mat.backup",          ".g.mat." + ended + "-0", locked};
    for (const std::string& name : {stranded, locked, kept[1], kept[2], kept[3], kept[4]}) write_file(name, "");
    // The first kept name is made as a link, which is why the loop above leaves it out. Its target
    // is compared later to show that the link was not followed.
    std::filesystem::create_symlink("f.txt", kept[0]);
    write_file("f.txt", old_contents);
    // The lock belongs to this open description, so it also holds against a second opening in the
    // same process. It has to stay open until save has returned.
    const int held = open(locked.c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    Array x = 1;
    save(TM("f"), &x);
    close(held);
    // Sorting has to wait until here, because the lines above pick names by their index.
    std::ranges::sort(kept);
    EXPECT_EQ(hidden_names(), kept);
    EXPECT_EQ(read_file("f.txt"), old_contents);
}

TEST_F(FailedWrites, TheOldFileStaysWhenTheDiskIsFull) {
    write_file("source", std::string(5000, 'x'));
    for (const Writer& writer : writers) {
        write_file(writer.file, old_contents);
        // The result has three states: empty when no limit could be set, false when a check
        // failed, and true. The value and the source have to be too large for the limit, or no
        // error would arise.
        const std::optional<bool> held = holds_under_file_limit(1000, [&] {
            writer.write(ones(100));
            return !take_errors().empty() && read_file(writer.file) == old_contents &&
                   holds_only({writer.file, "source"});
        });
        if (!held) GTEST_SKIP() << "no limit on the size of files can be set";
        EXPECT_TRUE(*held) << writer.file;
        // Without this, the next writer's directory would hold one name too many for holds_only.
        std::filesystem::remove(writer.file);
    }
}

TEST_F(FailedWrites, AFailedSyncOfTheDirectoryIsReported) {
    write_file("source", "x");
    directory_syncs_fail = true;
    for (const Writer& writer : writers) {
        writer.write(ones(2));
        EXPECT_EQ(take_errors().size(), 1U) << writer.file;
    }
    // The flag is shared by the whole program, so it must be reset for later tests. EXPECT in the
    // loop, unlike ASSERT, lets a failing check still reach this line.
    directory_syncs_fail = false;
}

TEST_F(FailedWrites, TheOldFileStaysWhenTheValueIsRefused) {
    Array cube = named("x", counting({2, 2, 2}));
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { saveV4(TM("f.wav"), &cube, &cube); },
         "save: matrix 'x' has more than two dimensions and can not be saved in 4.0 format"},
        {[&] { wavwrite(cube, TM("f.wav")); }, "wavwrite: this is not mono or stereo"},
        {[&] {
             wavwrite(row({0, 0.5}), 8000, 12, TM("f.wav"));
         },
         "wavwrite: number of bits per sample must be 8 or 16"},
    };
    write_file("f.wav", old_contents);
    for (const auto& [write, message] : cases) EXPECT_REPORTS(write(), message);
    // NaN compares false with every bound, so a range test written as two rejections would let it
    // through. A rate of 0.5 would become zero as a whole number.
    for (const double rate : {0.0, 0.5, -1.0, double(NAN)}) {
        EXPECT_FAILS(wavwrite(row({0, 0.5}), rate, TM("f.wav")), "wavwrite: sample rate out of range");
    }
    EXPECT_EQ(read_file("f.wav"), old_contents);
    // The two spellings name one file, so comparing the names as text would not notice that source
    // and target are the same.
    EXPECT_REPORTS(copyfile(TM("f.wav"), TM("./f.wav")), "copyfile:Could not write ./f.wav");
    EXPECT_EQ(read_file("f.wav"), old_contents);
}

TEST_F(FailedWrites, AFileKeepsItsModeItsLinksAndItsOtherNames) {
    Array x = 1;
    std::filesystem::create_directory("real");
    save(TM("real/f"), &x);
    chmod("real/f.mat", 0640);
    std::filesystem::create_symlink("real/f.mat", "link.mat");
    // The file now has two hard names and a symbolic one. Renaming a new file over either kind
    // would cut it off from the others, so the link count and the value read through other.mat are
    // checked.
    std::filesystem::create_hard_link("real/f.mat", "other.mat");

    x = 2;
    save(TM("link"), &x);
    EXPECT_TRUE(std::filesystem::is_symlink("link.mat"));
    EXPECT_EQ(std::filesystem::hard_link_count("real/f.mat"), 2U);
    EXPECT_EQ(std::filesystem::status("real/f.mat").permissions(), std::filesystem::perms(0640));
    // Taken after the second save, so that the failed third one is compared with the contents it
    // must preserve.
    const std::string written = read_file("other.mat");
    Array y;
    load(TM("other"), &y);
    EXPECT_ARRAY_EQ(y, 2);

    // A file with further names is rewritten in place, once room for all of it has been reserved.
    const std::optional<bool> held = holds_under_file_limit(1000, [&] {
        x = ones(100);
        save(TM("link"), &x);
        return !take_errors().empty() && read_file("other.mat") == written;
    });
    if (!held) GTEST_SKIP() << "no limit on the size of files can be set";
    EXPECT_TRUE(*held);
    EXPECT_TRUE(holds_only({"link.mat", "other.mat", "real"}));
}

TEST_F(FailedWrites, APipeOrADeviceIsWrittenDirectly) {
    Array x = row({1, 2});
    saveascii(TM("f.txt"), &x);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // This path opens the pipe's write end by name. A pipe cannot be replaced by renaming, so the
    // bytes have to go straight into it.
    saveascii(text_row("/proc/self/fd/" + std::to_string(ends[1])), &x);
    save(TM("/dev/null"), &x);
    // The reading loop ends only when no write end is open, so without this close it would wait
    // forever.
    close(ends[1]);
    std::string piped;
    for (char byte; read(ends[0], &byte, 1) == 1;) piped += byte;
    close(ends[0]);
    EXPECT_EQ(piped, read_file("f.txt"));
    EXPECT_TRUE(holds_only({"f.txt"}));
}

}  // namespace
