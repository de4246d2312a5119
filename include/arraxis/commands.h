// Directories, whole files and the commands of the operating system.
#pragma once

#include <concepts>

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The current directory.
M<double> cd();
M<double> pwd();

// Change the current directory; 1, or 0 after a warning.
M<double> cd(M<double> directory);
M<double> chdir(M<double> directory);

// Makes a directory; 1, 2 when it exists already, or 0 after a warning.
M<double> mkdir(M<double> directory);

// Removes an empty directory; 1, or 0 after a warning.
M<double> rmdir(M<double> directory);

// Removes the file that a text names, if it can, or destroys the graphics objects of the handles.
M<double> deleteM(M<double> x);

// Copies a file; 0, or 1 after an error.
M<double> copyfile(const M<double>& source, const M<double>& destination);

// Copies a file to standard output.
M<double> type(M<double> name);

// Run commands, which ";" or line ends separate, each in a shell of its own. The outputs stay empty.
M<double> dos(M<double> commands);
M<double> system(M<double> commands);
M<double> unixM(M<double> commands);
M<double> unixM(M<double> commands, i_o_t, Mr<double> status, Mr<double> output);

// "/", which separates the parts of a file name.
M<double> filesep();

// ";", which separates the directories of the search path.
M<double> pathsep();

// Raises an error: a translated program has no list of its variables.
M<double> whos();

// As above, for whole numbers; so chdir(0) and rmdir(0) are not POSIX's calls on null names. system(0) stays the C
// library's question whether there is a shell.
template <std::integral Directory>
M<double> chdir(Directory directory) {
    return chdir(M<double>(directory));
}
template <std::integral Directory>
M<double> rmdir(Directory directory) {
    return rmdir(M<double>(directory));
}

}  // namespace arraxis
#pragma GCC visibility pop
