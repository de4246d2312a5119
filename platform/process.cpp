/*
 * Reports the process's number and usable processors, and runs shell commands.
 */
#include "platform/process.h"

#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

int process_id() { return getpid(); }

int processors() {
    cpu_set_t allowed;
    // The affinity mask comes first: a process confined to 2 of 8 processors gets 2.
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return CPU_COUNT(&allowed) > 0 ? CPU_COUNT(&allowed) : 1;
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

bool run_command(const std::string& command) {
    std::fflush(nullptr);
    return std::system(command.c_str()) != -1;
}

}  // namespace platform
