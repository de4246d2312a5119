// This process, and the commands that it runs.
#pragma once

#include <string>

namespace platform {

int process_id();

// How many processors this process may run on; at least 1.
int processors();

// Runs a command line in the shell, after all pending output; false when there is no shell to run it.
bool run_command(const std::string& command);

}  // namespace platform
