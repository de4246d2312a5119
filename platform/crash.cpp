/*
 * Turns fault signals of the processor into a code and a name, and passes them to one registered
 * handler. A table classifies the signal by its cause, and the distance from the stack pointer
 * tells a stack overflow from other bad accesses. The signal handler runs on the alternate stack
 * that a FaultStack gives its thread.
 */
#include "platform/crash.h"

#include <signal.h>
#include <ucontext.h>

#include <cstdint>
#include <cstdlib>

namespace platform {
namespace {

constexpr int fault_signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
constexpr int any_cause = 0;

struct KnownFault {
    int signal;
    int cause;
    Fault fault;
};

// The first row that matches holds.
constexpr KnownFault known_faults[] = {
    {SIGBUS, BUS_ADRALN, {0x80000002, "DATATYPE_MISALIGNMENT"}},
    {SIGBUS, any_cause, {0xC0000006, "IN_PAGE_ERROR"}},
    {SIGILL, ILL_PRVOPC, {0xC0000096, "PRIV_INSTRUCTION"}},
    {SIGILL, any_cause, {0xC000001D, "ILLEGAL_INSTRUCTION"}},
    {SIGFPE, FPE_FLTSUB, {0xC000008C, "ARRAY_BOUNDS_EXCEEDED"}},
    {SIGFPE, FPE_FLTDIV, {0xC000008E, "FLT_DIVIDE_BY_ZERO"}},
    {SIGFPE, FPE_FLTRES, {0xC000008F, "FLT_INEXACT_RESULT"}},
    {SIGFPE, FPE_FLTINV, {0xC0000090, "FLT_INVALID_OPERATION"}},
    {SIGFPE, FPE_FLTOVF, {0xC0000091, "FLT_OVERFLOW"}},
    {SIGFPE, FPE_FLTUND, {0xC0000093, "FLT_UNDERFLOW"}},
    {SIGFPE, FPE_INTOVF, {0xC0000095, "INT_OVERFLOW"}},
    {SIGFPE, any_cause, {0xC0000094, "INT_DIVIDE_BY_ZERO"}},
};
constexpr Fault access_violation{0xC0000005, "ACCESS_VIOLATION"};
constexpr Fault stack_overflow{0xC00000FD, "STACK_OVERFLOW"};

void (*fault_handler)(Fault);
// Parallel to fault_signals: the same index holds the action that was in force for that signal.
struct sigaction earlier_actions[std::size(fault_signals)];

bool is_near_stack_pointer([[maybe_unused]] const void* address, [[maybe_unused]] const ucontext_t& context) {
#ifdef __x86_64__
    constexpr std::intptr_t largest_frame = 64 << 10;
    // An overflowing stack faults close to its pointer: an address 8 bytes below it counts, while
    // a null pointer lies far outside the 65536 bytes.
    return std::abs(reinterpret_cast<std::intptr_t>(address) - context.uc_mcontext.gregs[REG_RSP]) < largest_frame;
#else
    return false;
#endif
}

Fault fault_of(const siginfo_t& info, const ucontext_t& context) {
    // The specific causes must precede the general row of their signal: FPE_FLTDIV stops at its
    // own row, FPE_INTDIV falls through to the last.
    for (const auto& [signal, cause, fault] : known_faults) {
        if (signal == info.si_signo && (cause == any_cause || cause == info.si_code)) return fault;
    }
    // Only SIGSEGV gets here, as the other signals each have a row for any cause.
    return is_near_stack_pointer(info.si_addr, context) ? stack_overflow : access_violation;
}

// On return a faulting instruction runs again, and meets the earlier action; a signal that was sent is sent again.
void on_signal(int signal, siginfo_t* info, void* context) {
    for (std::size_t k = 0; k < std::size(fault_signals); ++k)
        sigaction(fault_signals[k], &earlier_actions[k], nullptr);
    fault_handler(fault_of(*info, *static_cast<const ucontext_t*>(context)));
    // A code of 0 or less marks a signal sent by a process, which no instruction would repeat. The
    // raised one stays blocked until this function returns.
    if (info->si_code <= 0) raise(signal);
}

}  // namespace

void set_fault_handler(void (*handler)(Fault)) {
    // Set before the actions are installed, since a signal may arrive as soon as they are.
    fault_handler = handler;
    struct sigaction action = {};
    action.sa_sigaction = on_signal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (std::size_t k = 0; k < std::size(fault_signals); ++k)
        sigaction(fault_signals[k], &action, &earlier_actions[k]);
}

FaultStack::FaultStack() {
    constexpr std::size_t bytes = 64 << 10;
    stack_t stack;
    if (sigaltstack(nullptr, &stack) != 0 || !(stack.ss_flags & SS_DISABLE)) return;
    memory_ = std::make_unique_for_overwrite<std::byte[]>(bytes);
    stack = {memory_.get(), 0, bytes};
    sigaltstack(&stack, nullptr);
}

FaultStack::~FaultStack() {
    // Unregistered here, before the member's own destructor frees the memory.
    const stack_t none = {nullptr, SS_DISABLE, 0};
    if (memory_) sigaltstack(&none, nullptr);
}

}  // namespace platform
