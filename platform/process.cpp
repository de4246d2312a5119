#include "platform/process.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

int process_id() { return getpid(); }

bool run_command(const std::string& command) {
    std::fflush(nullptr);
    return std::system(command.c_str()) != -1;
}

}  // namespace platform
