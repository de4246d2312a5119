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

void* allocate_block(std::size_t bytes, const void* resumes_at = nullptr);
void release_block(void* block, std::size_t bytes);

inline bool takes_chunk(std::size_t bytes) { return reuse_blocks && bytes <= ChunkPool::largest_request; }

// What happens when the heap refuses a block, once "Out of memory!" has been reported and the error hook has returned:
// - within unwinding_refusals() the call unwinds to the outermost body that it runs, which gives an empty result;
// - otherwise, within RefusalsChecked or an array constructor that the program itself called, the block is null and a
//   value the empty x_M, as for a size that no array can have;
// - elsewhere the process ends, as code that sizes its loops by its arguments would run past an empty value.

class RefusalsHandedBack;

// A guard of one kind that the calling thread holds; guards of a kind nest.
template <class Kind>
class RefusalScope {
public:
    RefusalScope() { ++depth(); }
    ~RefusalScope() { --depth(); }
    RefusalScope(const RefusalScope&) = delete;
    RefusalScope& operator=(const RefusalScope&) = delete;

    static bool active() { return depth() > 0; }

private:
    friend class RefusalsHandedBack;
    static int& depth();
};

// Held by code that checks what it makes, with failed() or by its size.
class RefusalsChecked : public RefusalScope<RefusalsChecked> {};

// What make() gives, made within RefusalsChecked: for the one value, such as a working copy of an operand, that a
// caller checks with failed() before it goes on unguarded.
template <class Make>
auto checked_make(Make make) {
    const RefusalsChecked checked;
    return make();
}

// Held while a body runs in unwinding_refusals().
class RefusalsUnwind : public RefusalScope<RefusalsUnwind> {};

// Held while the library calls a function of the program: a block refused there goes as it would had the program
// called it directly, and never unwinds the program's frames to a body of the library.
class RefusalsHandedBack {
public:
    RefusalsHandedBack()
        : checked_(std::exchange(RefusalsChecked::depth(), 0)), unwind_(std::exchange(RefusalsUnwind::depth(), 0)) {}
    ~RefusalsHandedBack() {
        RefusalsChecked::depth() = checked_;
        RefusalsUnwind::depth() = unwind_;
    }
    RefusalsHandedBack(const RefusalsHandedBack&) = delete;
    RefusalsHandedBack& operator=(const RefusalsHandedBack&) = delete;

private:
    int checked_, unwind_;
};

// Thrown, after the report, at a refused block within unwinding_refusals().
struct BlockRefused {};

// Reports a refused block and goes on as the rules above say. An array constructor passes the address at which its
// caller goes on: in the library's own code that is one more place for the rules, elsewhere the program's own.
[[gnu::cold]] void refuse_block(const char* message = out_of_memory, const void* resumes_at = nullptr);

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
// the process: unwinding frees what the body holds, and the outermost such call gives refused_result(). A function
// whose body may run past what a refused allocation gives it runs the body here.
template <class Body>
std::invoke_result_t<Body&> unwinding_refusals(Body&& body) {
    using Result = std::invoke_result_t<Body&>;
    try {
        const RefusalsUnwind unwind;
        return body();
    } catch (const BlockRefused&) {
        if (RefusalsUnwind::active()) throw;
    } catch (const std::bad_alloc&) {
        report(out_of_memory);
        if (RefusalsUnwind::active()) throw BlockRefused();
    } catch (const std::length_error&) {  // a standard container asked for more than it can hold
        report(out_of_memory);
        if (RefusalsUnwind::active()) throw BlockRefused();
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

// A block aligned for doubles. When there is no memory it reports that, and gives null if RefusalsChecked allows.
inline void* chunk_alloc(std::size_t bytes, const void* resumes_at = nullptr) {
    return takes_chunk(bytes) && !data_block_t::threads_active() ? chunk_pool.take()
                                                                 : allocate_block(bytes, resumes_at);
}

// As chunk_alloc, for the blocks without which the caller cannot go on: a refusal that does not unwind ends the
// process.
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
