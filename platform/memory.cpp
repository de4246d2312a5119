/*
 * Advises the kernel on large blocks and probes for free address space.
 */
#include "platform/memory.h"

#include <sys/mman.h>

#include <memory>

namespace platform {

void prefer_huge_pages(void* block, std::size_t bytes) {
    constexpr std::size_t huge_page = std::size_t{2} << 20;
    // Only whole aligned pages count: 5 MiB starting 1 MiB past a boundary leave 4 MiB to advise.
    if (std::align(huge_page, huge_page, block, bytes)) madvise(block, bytes - bytes % huge_page, MADV_HUGEPAGE);
}

bool address_space_has_room(std::size_t bytes) {
    void* probe = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED) return false;
    munmap(probe, bytes);
    return true;
}

}  // namespace platform
