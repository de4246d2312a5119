#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "tests/textio/data_files.h"

namespace {

using FailedWrites = FileTest;

const std::string old_contents = "what was there before\n";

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
    std::ranges::sort(found);
    return found == std::vector(names);
}

TEST_F(FailedWrites, TheOldFileStaysWhenTheDiskIsFull) {
    write_file("source", std::string(5000, 'x'));
    for (const Writer& writer : writers) {
        write_file(writer.file, old_contents);
        const std::optional<bool> held = holds_under_file_limit(1000, [&] {
            writer.write(ones(100));
            return !take_errors().empty() && read_file(writer.file) == old_contents &&
                   holds_only({writer.file, "source"});
        });
        if (!held) GTEST_SKIP() << "no limit on the size of files can be set";
        EXPECT_TRUE(*held) << writer.file;
        std::filesystem::remove(writer.file);
    }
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
    for (const double rate : {0.0, 0.5, -1.0, double(NAN)}) {
        EXPECT_FAILS(wavwrite(row({0, 0.5}), rate, TM("f.wav")), "wavwrite: sample rate out of range");
    }
    EXPECT_EQ(read_file("f.wav"), old_contents);
    EXPECT_REPORTS(copyfile(TM("f.wav"), TM("./f.wav")), "copyfile:Could not write ./f.wav");
    EXPECT_EQ(read_file("f.wav"), old_contents);
}

TEST_F(FailedWrites, AFileKeepsItsModeItsLinksAndItsOtherNames) {
    Array x = 1;
    std::filesystem::create_directory("real");
    save(TM("real/f"), &x);
    chmod("real/f.mat", 0640);
    std::filesystem::create_symlink("real/f.mat", "link.mat");
    std::filesystem::create_hard_link("real/f.mat", "other.mat");

    x = 2;
    save(TM("link"), &x);
    EXPECT_TRUE(std::filesystem::is_symlink("link.mat"));
    EXPECT_EQ(std::filesystem::hard_link_count("real/f.mat"), 2U);
    EXPECT_EQ(std::filesystem::status("real/f.mat").permissions(), std::filesystem::perms(0640));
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
    saveascii(text_row("/proc/self/fd/" + std::to_string(ends[1])), &x);
    save(TM("/dev/null"), &x);
    close(ends[1]);
    std::string piped;
    for (char byte; read(ends[0], &byte, 1) == 1;) piped += byte;
    close(ends[0]);
    EXPECT_EQ(piped, read_file("f.txt"));
    EXPECT_TRUE(holds_only({"f.txt"}));
}

}  // namespace
