// Faults of the processor, which end the process.
#pragma once

#include <cstddef>
#include <memory>

namespace platform {

struct Fault {
    unsigned code;
    const char* name;
};

// Has the function called at the first fault, after which the handling that was in force before takes its course.
void set_fault_handler(void (*handler)(Fault));

// While it lives, the handler can run on this thread even when the thread's stack has overflowed.
class FaultStack {
public:
    FaultStack();
    ~FaultStack();

private:
    std::unique_ptr<std::byte[]> memory_;  // null when the thread had such a stack already
};

}  // namespace platform
