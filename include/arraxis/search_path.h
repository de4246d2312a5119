// The search path for M files, which only a host that runs the program has.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The directories, as terminated texts one after the other in a buffer that the host owns.
struct mpath_t {
    // The buffer has one byte more than this, and starts out as zeros.
    static constexpr int capacity = 0x20000;

    // Whether an entry equals the text.
    int contains(const char* directory) const;

    // Puts a directory in front, unless it is there already.
    void insert(const char* directory);

    // Inserts the full path of each directory of a list, which ";" separates, and its subdirectory "private".
    void add(const char* list);

    // Replace the entries by those of a list, and write them as one.
    void set(const char* list);
    void get(char* buffer, int size) const;

    // The bytes in use, and the first entry.
    int length() const { return static_cast<int>(end - begin); }
    const char* root() const { return begin; }

    char* begin;
    char* end;
};

// The host's mpath_t. While it is null the functions below raise an error.
extern void* mpath_pointer;

// The directories, separated by ";".
M<double> path();
M<double> matlabpath();

// Replaces the directories, and then adds more.
M<double> path(const M<double>& list);
M<double> path(const M<double>& list, const M<double>& more);
M<double> matlabpath(const M<double>& list);

// Puts directories in front.
M<double> addpath(const M<double>& list);

// Does nothing.
M<double> rmpath(const M<double>& list);

// The first directory.
M<double> matlabroot();

}  // namespace arraxis
#pragma GCC visibility pop
