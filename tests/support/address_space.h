// A limit on the address space, under which a child process can meet refused blocks.
#pragma once

#include <cstddef>

// Leaves the process so many bytes of address space beyond what it has, or exits with status 2. The sanitizers' shadow
// memory needs more than such a limit leaves.
void limit_address_space(std::size_t room);
