/*
 * Checks that a replacement file appears under its name only on commit: until then the directory
 * shows the old file, and without commit nothing is left behind.
 */
#include "platform/replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/fixture.h"

namespace {

using Replacement = ScratchDirectoryTest;

std::vector<std::string> names() {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(".")) found.push_back(entry.path().filename());
    std::ranges::sort(found);
    return found;
}

bool has_unnamed_files() {
    // Opening with O_TMPFILE is itself the probe, since support depends on the file system; the
    // file vanishes when closed.
    const int descriptor = open(".", O_TMPFILE | O_WRONLY, 0600);
    if (descriptor >= 0) close(descriptor);
    return descriptor >= 0;
}

TEST_F(Replacement, NamesNothingUntilItsBytesAreComplete) {
    if (!has_unnamed_files()) GTEST_SKIP() << "the file system has no unnamed files";
    write_file("f", "old");
    {
        platform::Replacement file("f");
        ASSERT_TRUE(file);
        std::fputs("new", file.get());
        EXPECT_EQ(names(), std::vector<std::string>{"f"});
        EXPECT_TRUE(file.commit());
    }
    {
        // Leaving the scope without commit must discard g.
        platform::Replacement abandoned("g");
        ASSERT_TRUE(abandoned);
        std::fputs("lost", abandoned.get());
    }
    EXPECT_EQ(names(), std::vector<std::string>{"f"});
    EXPECT_EQ(read_file("f"), "new");
}

}  // namespace
