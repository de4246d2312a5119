// A limit on the address space, under which a child process can meet refused blocks.
#pragma once

#include <cstddef>

// Leaves the process so many bytes of address space beyond what it has, or exits with status 2.
void limit_address_space(std::size_t room);

// Why a test that fills the heap, or that refuses blocks as the process goes on, cannot run under a sanitizer: there
// small blocks lie in space reserved at the start, beyond the limit's reach, a refused new ends the process rather than
// throw, and the sanitizer's own tables end it when the limit refuses them.
inline constexpr const char* limit_out_of_reach =
    "under the sanitizer small blocks lie beyond the limit's reach, and new and the sanitizer's own tables end the "
    "process when the limit refuses them";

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

// The reports that an error hook has been given, counted without a block of the heap: those of "Out of memory!" and the
// others. count_report() serves as the hook.
struct ReportCounts {
    int refusals = 0;
    int others = 0;

    bool none() const { return refusals == 0 && others == 0; }
    bool one_refusal() const { return refusals == 1 && others == 0; }
};
ReportCounts& report_counts();
void count_report(const char* message);
