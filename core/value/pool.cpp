#include "core/pool.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

#include "core/locks.h"
#include "core/report.h"
#include "platform/memory.h"

inline namespace arraxis {
namespace {

// Fresh memory costs a page fault for every page, many times the arithmetic that a temporary is made for. So the large
// blocks that were released last are kept for requests of about the same size.
class KeptBlocks {
public:
    // The heap returns its top to the system once 128 KiB of it are free, which a few temporaries of this size reach.
    static constexpr std::size_t smallest = std::size_t{16} << 10;

    ~KeptBlocks() {
        release_all();
        byte_limit_ = 0;  // values that die later go straight to the heap
    }

    static std::size_t size_class(std::size_t bytes) { return (bytes + granule - 1) / granule * granule; }

    void* take(std::size_t bytes) {
        const LockGuard guard(chunk_pool_lock);
        for (int k = count_ - 1; k >= 0; --k) {
            if (blocks_[k].bytes == bytes) return remove(k);
        }
        return nullptr;
    }

    void keep(void* memory, std::size_t bytes) {
        const LockGuard guard(chunk_pool_lock);
        if (bytes > byte_limit_) return std::free(memory);
        while (count_ == max_count || total_bytes_ + bytes > byte_limit_) std::free(remove(0));
        blocks_[count_++] = {memory, bytes};
        total_bytes_ += bytes;
    }

    void release_all() {
        const LockGuard guard(chunk_pool_lock);
        while (count_ > 0) std::free(remove(0));
    }

private:
    static constexpr int max_count = 16;
    static constexpr std::size_t granule = std::size_t{4} << 10;

    struct Block {
        void* memory;
        std::size_t bytes;
    };

    void* remove(int k) {
        const Block block = blocks_[k];
        std::copy(blocks_ + k + 1, blocks_ + count_--, blocks_ + k);
        total_bytes_ -= block.bytes;
        return block.memory;
    }

    Block blocks_[max_count] = {};  // the oldest first
    int count_ = 0;
    std::size_t total_bytes_ = 0;
    std::size_t byte_limit_ = std::size_t{384} << 20;
};

// Made before, and so destroyed after, every static value.
[[gnu::init_priority(101)]] KeptBlocks kept_blocks;

bool is_large(std::size_t bytes) { return reuse_blocks && bytes >= KeptBlocks::smallest; }

void* allocate_large(std::size_t bytes) {
    constexpr std::size_t cache_line = 64;
    if (void* kept = kept_blocks.take(bytes)) return kept;
    void* block = std::aligned_alloc(cache_line, bytes);
    if (!block) {
        kept_blocks.release_all();
        block = std::aligned_alloc(cache_line, bytes);
    }
    if (block) platform::prefer_huge_pages(block, bytes);
    return block;
}

}  // namespace

struct ChunkPool::Page {
    Chunk chunks[128];
    Page* previous;
};

constinit ChunkPool chunk_pool;

constinit thread_local int unwinding_depth = 0;

void refuse_block(const char* message) {
    report(message);
    if (unwinding_depth > 0) throw BlockRefused();
}

std::size_t ChunkPool::page_count() const {
    std::size_t count = 0;
    for (const Page* page = last_page_; page; page = page->previous) ++count;
    return count;
}

void ChunkPool::add_page() {
    Page* page = new (std::nothrow) Page;
    if (!page) {
        qv_set_fatal_error();
        refuse_block("FS:Out of memory!");
        exit_after_error();
    }
    page->previous = std::exchange(last_page_, page);
    for (Chunk& chunk : page->chunks) chunk.next_free = std::exchange(free_list_, &chunk);
}

void ChunkPool::release_pages() {
    while (last_page_) delete std::exchange(last_page_, last_page_->previous);
    free_list_ = nullptr;
}

void* allocate_block(std::size_t bytes) {
    if (takes_chunk(bytes)) {
        const LockGuard guard(chunk_pool_lock);
        return chunk_pool.take();
    }
    void* block = is_large(bytes) ? allocate_large(KeptBlocks::size_class(bytes)) : std::malloc(bytes);
    if (!block) refuse_block();
    return block;
}

void release_block(void* block, std::size_t bytes) {
    if (takes_chunk(bytes)) {
        const LockGuard guard(chunk_pool_lock);
        chunk_pool.give_back(block);
    } else if (is_large(bytes)) {
        kept_blocks.keep(block, KeptBlocks::size_class(bytes));
    } else {
        std::free(block);
    }
}

}  // namespace arraxis
