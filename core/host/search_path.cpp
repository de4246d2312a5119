/*
 * Keeps the list of search directories in one buffer, as zero-terminated entries packed between
 * begin and end, while callers see them joined by semicolons. add() completes each name and puts
 * it in front, set() replaces the whole list as given, and get() joins it again. The free
 * functions reach the list through mpath_pointer; while that is null, those that need it report
 * this and return x_M.
 */
#include "arraxis/search_path.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/report.h"
#include "core/text.h"
#include "platform/files.h"

inline namespace arraxis {
namespace {

// Cleared by the first warning, so a full path is reported once and later entries are dropped
// silently.
bool warn_path_full = true;

mpath_t* get_mpath() {
    if (!mpath_pointer) report("path is not available in compiled programs.");
    return static_cast<mpath_t*>(mpath_pointer);
}

// The full path, with a slash at its end.
std::string directory_entry(std::string directory) {
    std::ranges::replace(directory, '\\', '/');
    directory = platform::get_full_path(directory);
    // add() appends "private/" directly, so the slash has to be there. An empty result stays empty
    // and does not become the root.
    return directory.empty() || directory.ends_with('/') ? directory : directory + '/';
}

}  // namespace

void* mpath_pointer;

int mpath_t::contains(const char* directory) const {
    // Steps over each entry and its terminator, so the last entry must be terminated too. Names
    // are compared exactly, including case and the final slash.
    for (const char* entry = begin; entry < end; entry += std::strlen(entry) + 1) {
        if (std::strcmp(entry, directory) == 0) return 1;
    }
    return 0;
}

void mpath_t::insert(const char* directory) {
    if (contains(directory)) return;
    const std::size_t bytes = std::strlen(directory) + 1;
    // An entry that does not fit is left out whole, never cut.
    if (length() + bytes + 2 >= capacity) {
        if (std::exchange(warn_path_full, false)) warning("mpath is too long");
        return;
    }
    // The ranges overlap and move to the right, so the copy has to run from the back. The new
    // entry then comes first in the list.
    std::copy_backward(begin, end, end + bytes);
    std::copy_n(directory, bytes, begin);
    end += bytes;
}

void mpath_t::add(const char* list) {
    constexpr std::string_view automounter_prefix = "/tmp_mnt";
    std::string_view text = skip_space(list);
    if (text.empty() || text.starts_with("diary")) return;
    if (text.starts_with(automounter_prefix)) text.remove_prefix(automounter_prefix.size());
    // Since each insert goes to the front, the last piece ends up first: for X and Y the order is
    // Y's private directory, Y, X's private directory, X.
    for (const std::string& piece : split_text(text, ";")) {
        const std::string entry = directory_entry(skip_space(piece.c_str()));
        insert(entry.c_str());
        if (!entry.empty()) insert((entry + "private/").c_str());
    }
}

void mpath_t::set(const char* list) {
    const std::string text = std::string(list).substr(0, capacity - 2);
    // The zeros supply the terminator of the last entry, which end then includes: "a/;b/" has 5
    // characters and gives a length of 6. An empty list leaves end at begin.
    std::fill_n(begin, capacity, '\0');
    end = std::ranges::replace_copy(text, begin, ';', '\0').out + !text.empty();
}

void mpath_t::get(char* buffer, int size) const {
    if (size > 0) *std::replace_copy(begin, begin + std::min(length(), size - 1), buffer, '\0', ';') = '\0';
}

M<double> path() {
    const mpath_t* directories = get_mpath();
    if (!directories) return x_M;
    std::string text(directories->length(), '\0');
    // With size equal to the length, the last entry's terminator ends the text instead of becoming
    // a semicolon. An empty list has size 0 and nothing is written.
    directories->get(text.data(), directories->length());
    return text_value(text.c_str());
}

M<double> path(const M<double>& list) {
    if (mpath_t* directories = get_mpath()) directories->set(text_of(list).c_str());
    return x_M;
}

M<double> path(const M<double>& list, const M<double>& more) {
    path(list);
    // Tests the pointer directly, because path(list) has already reported a missing path.
    return mpath_pointer ? addpath(more) : x_M;
}

M<double> matlabpath() { return path(); }
M<double> matlabpath(const M<double>& list) { return path(list); }

M<double> addpath(const M<double>& list) {
    if (mpath_t* directories = get_mpath()) directories->add(text_of(list, longest_text_argument).c_str());
    return x_M;
}

M<double> rmpath(const M<double>&) { return x_M; }

M<double> matlabroot() {
    const mpath_t* directories = get_mpath();
    return directories ? text_value(directories->root()) : x_M;
}

}  // namespace arraxis
