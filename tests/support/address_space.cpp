#include "tests/support/address_space.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

void limit_address_space(std::size_t room) {
    long pages = 0;
    std::FILE* status = std::fopen("/proc/self/statm", "r");
    if (!status || std::fscanf(status, "%ld", &pages) != 1) std::exit(2);
    std::fclose(status);
    const rlim_t bytes = static_cast<rlim_t>(pages) * 4096 + room;
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::exit(2);
}
