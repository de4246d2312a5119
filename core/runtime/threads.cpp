// The locks and the worker threads.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

#include "arraxis/runtime.h"
#include "core/locks.h"
#include "core/report.h"
#include "core/runtime/hooks.h"
#include "platform/crash.h"
#include "platform/process.h"

inline namespace arraxis {
namespace {

// Neither made nor destroyed by code, so that static values may use them at any time.
constinit std::recursive_mutex lock_table[lock_count];
constinit std::atomic<int> running_threads;

// Under the throw bit nobody is there to catch a worker's error, so it is shown as the flags say an error that does
// not throw is. Either way the thread stops counting, so that par_sync returns.
void run_worker(M<double> (*function)()) {
    const platform::FaultStack fault_stack;
    try {
        function();
    } catch (char*) {
        error_lasterr();
    }
    --running_threads;
}

}  // namespace

int multi_threaded;

void enter_lock(LockIndex index) { lock_table[index].lock(); }
void leave_lock(LockIndex index) { lock_table[index].unlock(); }

void end_process(int status) {
    if (running_threads == 0) std::exit(status);
    std::fflush(nullptr);
    std::_Exit(status);
}

int qv_set_MT(int on) {
    std::atomic_ref(multi_threaded).store(on, std::memory_order_relaxed);
    return platform::process_id();
}

void par_run(M<double> (*function)()) {
    qv_set_MT(1);
    ++running_threads;
    try {
        std::thread(run_worker, function).detach();
    } catch (const std::system_error&) {
        --running_threads;
        report("par_run: could not start a thread");
    }
}

void par_sync() {
    while (running_threads > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace arraxis
