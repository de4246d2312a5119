// The locks of the shared state of the library, taken only while several threads may be running.
#pragma once

#include "arraxis/object.h"

inline namespace arraxis {

enum LockIndex { file_table_lock, random_lock, chunk_pool_lock, lock_count };

// A thread may enter a lock that it already holds.
void enter_lock(LockIndex index);
void leave_lock(LockIndex index);

// Holds a lock for the length of a scope.
class LockGuard {
public:
    explicit LockGuard(LockIndex index) : index_(index), held_(data_block_t::threads_active()) {
        if (held_) enter_lock(index_);
    }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;
    ~LockGuard() {
        if (held_) leave_lock(index_);
    }

private:
    LockIndex index_;
    bool held_;
};

}  // namespace arraxis
