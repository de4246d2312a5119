// Work arrays.
#pragma once

#include <cstddef>
#include <type_traits>

#include "arraxis/errors.h"
#include "core/pool.h"

inline namespace arraxis {

// An array of undefined numbers that lives for one scope, with a cursor for filling it in order. Like a value, it is
// cheap to make again and again. When there is no memory it reports that, and unless the refusal unwinds it ends the
// process if the hook returns: callers size it from values that they have already made, so it is seldom the first
// block to be refused.
template <class T>
class scratch_buffer_t {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    explicit scratch_buffer_t(std::size_t count)
        : count_(count), data_(static_cast<T*>(chunk_alloc_or_exit(count * sizeof(T)))), cursor_(data_) {}
    scratch_buffer_t(const scratch_buffer_t&) = delete;
    scratch_buffer_t& operator=(const scratch_buffer_t&) = delete;
    ~scratch_buffer_t() {
        if (cursor_ > end()) warning("possible memory overwrite");
        chunk_free(data_, count_ * sizeof(T));
    }

    std::size_t size() const { return count_; }
    T* data() const { return data_; }
    T* begin() const { return data_; }
    T* end() const { return data_ + count_; }
    T* at(std::size_t k) const { return data_ + k; }
    T& operator[](std::size_t k) const { return data_[k]; }

    T*& cursor() { return cursor_; }
    void reset() { cursor_ = data_; }

private:
    std::size_t count_;
    T* data_;
    T* cursor_;
};

}  // namespace arraxis
