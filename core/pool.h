// The allocator behind all values: a pool for small blocks, and the heap with a few kept blocks for large ones.
#pragma once

#include <cstddef>
#include <new>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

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

// What happens when the heap refuses a block, or a standard container cannot grow, once "Out of memory!" has been
// reported and the error hook has returned. Every function of the library runs its body in unwinding_refusals(), and
// the call unwinds to the outermost such body, which gives an empty result. Outside them, in the program's own code, an
// array constructor gives the empty x_M, as for a size that no array can have, and any other block ends the process.

// How many bodies of unwinding_refusals() the calling thread runs within, not counting those around code of the
// program that the library calls.
[[gnu::visibility("hidden"), gnu::tls_model("initial-exec")]] extern constinit thread_local int unwinding_depth;

// Held while the library calls a function of the program: a block refused there goes as it would had the program
// called it directly, and never unwinds the program's frames to a body of the library.
class RefusalsHandedBack {
public:
    RefusalsHandedBack() : depth_(std::exchange(unwinding_depth, 0)) {}
    ~RefusalsHandedBack() { unwinding_depth = depth_; }
    RefusalsHandedBack(const RefusalsHandedBack&) = delete;
    RefusalsHandedBack& operator=(const RefusalsHandedBack&) = delete;

private:
    int depth_;
};

// Thrown, after the report, at a refused block within unwinding_refusals().
struct BlockRefused {};

// Reports a refused block; within unwinding_refusals() it unwinds, elsewhere it returns.
[[gnu::cold]] void refuse_block(const char* message = out_of_memory);

// What a call gives when its memory was refused: the empty x_M, or an empty or zero result of another type.
template <class Result>
Result refused_result() {
    if constexpr (std::is_same_v<Result, M<double>>) {
        return x_M;
    } else if constexpr (!std::is_void_v<Result>) {
        return Result{};
    }
}

// Runs a function's body so that a block refused anywhere within it, or a standard container's, ends the body and not
// the process: unwinding frees what the body holds, and the outermost such call gives refused_result(). Nothing is
// spent on it until a refusal.
template <class Body>
std::invoke_result_t<Body&> unwinding_refusals(Body&& body) {
    using Result = std::invoke_result_t<Body&>;
    struct Within {
        Within() { ++unwinding_depth; }
        ~Within() { --unwinding_depth; }
    };
    try {
        const Within within;
        return body();
    } catch (const BlockRefused&) {
        if (unwinding_depth > 0) throw;
    } catch (const std::bad_alloc&) {
        report(out_of_memory);
        if (unwinding_depth > 0) throw BlockRefused();
    } catch (const std::length_error&) {  // a standard container asked for more than it can hold
        report(out_of_memory);
        if (unwinding_depth > 0) throw BlockRefused();
    }
    return refused_result<Result>();
}

// As unwinding_refusals(), where the outermost body gives `refused` in place of refused_result(): for the results
// of several values that are all x_M after a failure.
template <class Result, class Body>
Result unwinding_refusals_or(Result refused, Body&& body) {
    std::optional<Result> result = unwinding_refusals([&]() -> std::optional<Result> { return body(); });
    return result ? std::move(*result) : std::move(refused);
}

// As unwinding_refusals(), for a body that gives its values through outputs: after a refusal each of them is x_M.
template <class Body, class... Outputs>
M<double> unwinding_refusals_to(Body&& body, Outputs&... outputs) {
    std::optional<M<double>> result = unwinding_refusals([&]() -> std::optional<M<double>> { return body(); });
    if (result) return std::move(*result);
    ((outputs = x_M), ...);
    return x_M;
}

// A block aligned for doubles. When there is no memory it reports that, and outside unwinding_refusals() gives null.
inline void* chunk_alloc(std::size_t bytes) {
    return takes_chunk(bytes) && !data_block_t::threads_active() ? chunk_pool.take() : allocate_block(bytes);
}

// As chunk_alloc, for the blocks without which the caller cannot go on: outside unwinding_refusals() a refusal ends
// the process.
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
