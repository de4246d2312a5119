// Directories, whole files and the commands of the operating system.
#include "arraxis/commands.h"

#include "arraxis/handles.h"
#include "arraxis/system.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"
#include "platform/files.h"
#include "platform/replacement.h"
#include "textio/files/streams.h"

inline namespace arraxis {
namespace {

// 1 when the operation succeeds on the directory, else 0 after the warning.
M<double> attempt(int (*operation)(const std::string&), const M<double>& directory, const char* complaint) {
    const std::string name = c_text_of(directory);
    if (operation(name) == 0) return 1;
    warning(complaint, name.c_str());
    return 0;
}

// Copies until fread delivers nothing, which happens at the end and on an error alike; ferror then
// tells the two apart. A short write stops the copy at once. Both streams stay open for the
// caller.
bool copy_stream(std::FILE* from, std::FILE* to) {
    char block[65536];
    while (const std::size_t count = std::fread(block, 1, sizeof block, from)) {
        if (std::fwrite(block, 1, count, to) != count) return false;
    }
    return !std::ferror(from);
}

// Gives 0, or 1 after a report.
int copy_file(const std::string& source, const std::string& destination) {
    // Joins the report and the status 1, so that each failing step can be a single return.
    const auto failure = [](const auto&... message) {
        report(message...);
        return 1;
    };
    constexpr const char* could_not_write = "copyfile:Could not write %s";

    const file_holder from(source, "rb");
    if (!from) return failure("copyfile:Could not read %s", source.c_str());
    // A file copied onto itself is refused before any replacement of the destination is begun.
    if (platform::is_same_file(source, destination)) return failure(could_not_write, destination.c_str());
    platform::Replacement to(destination);
    if (!to) return failure(could_not_write, destination.c_str());
    // The order matters: commit is reached only after the whole source has been copied, so a
    // partial copy is never committed.
    return copy_stream(from.get(), to.get()) && to.commit() ? 0 : failure("copyfile:Failed on copy");
}

M<double> not_a_string(const char* function) { return fail("%s: argument not a string", function); }

M<double> run_commands(const M<double>& commands, const char* function) {
    if (!commands.isstr()) return not_a_string(function);
    l_944(text_of(commands).c_str());
    return x_M;
}

}  // namespace

M<double> cd() { return text_value(platform::get_current_dir()); }
M<double> pwd() { return cd(); }

M<double> cd(M<double> directory) {
    return attempt(platform::set_current_dir, directory, "Could not change directory to %s");
}

M<double> chdir(M<double> directory) { return cd(directory); }

M<double> mkdir(M<double> directory) {
    return unwinding_refusals([&] {
        // An existing directory gives 2 without a warning, which sets it apart from 1 for a new
        // one and 0 for a failure.
        if (platform::is_directory(c_text_of(directory))) return M<double>(2);
        return attempt(platform::create_dir, directory, "Could not make directory %s");
    });
}

M<double> rmdir(M<double> directory) {
    return attempt(platform::remove_dir, directory, "Could not remove directory %s");
}

M<double> deleteM(M<double> x) {
    // Text names a file; anything else is taken as handles of objects.
    if (!x.isstr()) return deleteobj(x);
    // The outcome of the removal is not looked at, so the caller hears nothing of it from here.
    platform::remove_file(c_text_of(x));
    return x_M;
}

M<double> copyfile(const M<double>& source, const M<double>& destination) {
    // The status is 0 for success and 1 for failure, the reverse of what cd and rmdir return.
    return unwinding_refusals([&] { return M<double>(copy_file(c_text_of(source), c_text_of(destination))); });
}

M<double> type(M<double> name) {
    if (!name.isstr()) return not_a_string("type");
    const std::string path = c_text_of(name);
    const file_holder file(path, "rb");
    if (file) copy_stream(file.get(), stdout);
    // Pushes the text out before a possible warning, so that the two keep their order.
    std::fflush(stdout);
    // The test for a missing file must come first, since ferror needs an open stream. A read that
    // breaks off midway also warns, after the part that was read has been shown.
    if (!file || std::ferror(file.get())) warning(could_not_read_file, path.c_str());
    return x_M;
}

M<double> dos(M<double> commands) { return run_commands(commands, "dos"); }
M<double> system(M<double> commands) { return run_commands(commands, "system"); }
M<double> unixM(M<double> commands) { return dos(commands); }

M<double> unixM(M<double> commands, i_o_t, Mr<double> status, Mr<double> output) {
    status = dos(commands);
    output = text_value("");
    return x_M;
}

M<double> filesep() { return text_value("/"); }
M<double> pathsep() { return text_value(";"); }

M<double> whos() { return fail("whos: should not be called."); }

}  // namespace arraxis
