// Memory for large arrays.
#pragma once

#include <cstddef>

namespace platform {

// Asks the system to back the block with huge pages, which saves most of the page faults of its first use.
void prefer_huge_pages(void* block, std::size_t bytes);

// Whether the process may map this many more bytes now, under its limit of address space; nothing stays mapped.
bool address_space_has_room(std::size_t bytes);

}  // namespace platform
