// The allocator behind all values: a pool for small blocks, and the heap with a few kept blocks for large ones.
#pragma once

#include <cstddef>

#include "arraxis/object.h"
#include "core/report.h"

inline namespace arraxis {

// Under AddressSanitizer every block comes straight from the heap: reused memory would hide overruns, leaks and uses
// after release.
#ifdef __SANITIZE_ADDRESS__
inline constexpr bool reuse_blocks = false;
#else
inline constexpr bool reuse_blocks = true;
#endif

// Chunks of one size, cut from pages that are given back when the last chunk is. It does no locking of its own.
class ChunkPool {
public:
    // A chunk carries no header, so that a request may fill it.
    static constexpr std::size_t largest_request = 128;

    std::size_t page_count() const;

    void* take() {
        if (!free_list_) add_page();
        Chunk* chunk = free_list_;
        free_list_ = chunk->next_free;
        ++live_count_;
        return chunk;
    }

    void give_back(void* block) {
        Chunk* chunk = static_cast<Chunk*>(block);
        chunk->next_free = free_list_;
        free_list_ = chunk;
        if (--live_count_ == 0) release_pages();
    }

private:
    union Chunk {
        Chunk* next_free;
        std::byte bytes[largest_request];
    };
    struct Page;

    void add_page();
    void release_pages();

    Chunk* free_list_ = nullptr;
    Page* last_page_ = nullptr;
    std::size_t live_count_ = 0;
};

[[gnu::visibility("hidden")]] extern constinit ChunkPool chunk_pool;

void* allocate_block(std::size_t bytes);
void release_block(void* block, std::size_t bytes);

inline bool takes_chunk(std::size_t bytes) { return reuse_blocks && bytes <= ChunkPool::largest_request; }

// Held by code that checks what it makes, with failed() or by its size. Within it a block that the heap refuses gives
// null, and a value the empty x_M, once "Out of memory!" has been reported and the error hook has returned. Elsewhere
// the process then ends, as code that sizes its loops by its arguments would run past the empty value.
class RefusalsChecked {
public:
    RefusalsChecked() { ++depth(); }
    ~RefusalsChecked() { --depth(); }
    RefusalsChecked(const RefusalsChecked&) = delete;
    RefusalsChecked& operator=(const RefusalsChecked&) = delete;

    static bool active() { return depth() > 0; }

private:
    static int& depth();
};

// What make() gives, made within RefusalsChecked: for the one value, such as a working copy of an operand, that a
// caller checks with failed() before it goes on unguarded.
template <class Make>
auto checked_make(Make make) {
    const RefusalsChecked checked;
    return make();
}

// A block aligned for doubles. When there is no memory it reports that, and gives null if RefusalsChecked allows.
inline void* chunk_alloc(std::size_t bytes) {
    return takes_chunk(bytes) && !data_block_t::threads_active() ? chunk_pool.take() : allocate_block(bytes);
}

// As chunk_alloc, for the blocks without which the caller cannot go on: then the process ends.
inline void* chunk_alloc_or_exit(std::size_t bytes) {
    void* block = chunk_alloc(bytes);
    if (!block) [[unlikely]]
        exit_after_error();
    return block;
}

// Gives a block back, with the size that it was asked for.
inline void chunk_free(void* block, std::size_t bytes) {
    takes_chunk(bytes) && !data_block_t::threads_active() ? chunk_pool.give_back(block) : release_block(block, bytes);
}

}  // namespace arraxis
