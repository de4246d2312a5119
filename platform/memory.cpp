#include "platform/memory.h"

#include <sys/mman.h>

#include <memory>

namespace platform {

void prefer_huge_pages(void* block, std::size_t bytes) {
    constexpr std::size_t huge_page = std::size_t{2} << 20;
    if (std::align(huge_page, huge_page, block, bytes)) madvise(block, bytes - bytes % huge_page, MADV_HUGEPAGE);
}

}  // namespace platform
