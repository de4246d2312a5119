#include "tests/support/address_space.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>
#include <utility>

namespace {

// Only the soft limit is set, so that the process may lift it again; none is set while this is zero.
rlim_t limit_set = 0;

// The hard limit when no bytes are given.
void set_soft_limit(rlim_t bytes = 0) {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0) std::exit(2);
    limit.rlim_cur = bytes ? bytes : limit.rlim_max;
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::exit(2);
}

}  // namespace

void limit_address_space(std::size_t room) {
    long pages = 0;
    std::FILE* status = std::fopen("/proc/self/statm", "r");
    if (!status || std::fscanf(status, "%ld", &pages) != 1) std::exit(2);
    std::fclose(status);
    limit_set = static_cast<rlim_t>(pages) * 4096 + room;
    set_soft_limit(limit_set);
}

OutsideAddressSpaceLimit::OutsideAddressSpaceLimit() : lifted_(limit_set != 0) {
    if (lifted_) set_soft_limit();
}

void OutsideAddressSpaceLimit::impose() {
    if (lifted_) set_soft_limit(limit_set);
    lifted_ = false;
}

FullHeap::FullHeap() {
    for (const std::size_t size : {4096, 64, 16}) {
        while (void* block = std::malloc(size)) held_ = new (block) Held{held_};
    }
}

FullHeap::~FullHeap() {
    while (held_) std::free(std::exchange(held_, held_->next));
}

ReportCounts& report_counts() {
    static ReportCounts counts;
    return counts;
}

void count_report(const char* message) {
    ++(message == std::string_view("Out of memory!") ? report_counts().refusals : report_counts().others);
}
