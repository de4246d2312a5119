// A limit on the address space, under which a child process can meet refused blocks.
#pragma once

#include <cstddef>

// Leaves the process so many bytes of address space beyond what it has, or exits with status 2. The sanitizers' shadow
// memory needs more than such a limit leaves.
void limit_address_space(std::size_t room);

// A test's own blocks are not the library's to refuse: while one of these lives, the limit is lifted, and it is
// imposed again at impose() or at the end of the scope.
class OutsideAddressSpaceLimit {
public:
    OutsideAddressSpaceLimit();
    ~OutsideAddressSpaceLimit() { impose(); }
    OutsideAddressSpaceLimit(const OutsideAddressSpaceLimit&) = delete;
    OutsideAddressSpaceLimit& operator=(const OutsideAddressSpaceLimit&) = delete;

    void impose();

private:
    bool lifted_;
};

// Takes every block that the heap can still give, and gives them back at the end of its life.
class FullHeap {
public:
    FullHeap();
    ~FullHeap();
    FullHeap(const FullHeap&) = delete;
    FullHeap& operator=(const FullHeap&) = delete;

private:
    struct Held {
        Held* next;
    };
    Held* held_ = nullptr;
};
