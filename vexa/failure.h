// How the engine gives up an operation.
#pragma once

#include <new>
#include <stdexcept>
#include <string>

#include "vexa/handlers.h"

namespace vexa {

struct Failure {
    std::string message;
};

// Runs an operation and tells whether it succeeded. A failure is reported only after the operation has been
// unwound, so that the error handler finds the engine at rest.
template <class Operation>
bool attempt(const Operation& operation) {
    std::string message;
    try {
        operation();
        return true;
    } catch (const Failure& failure) {
        message = failure.message;
    } catch (const std::bad_alloc&) {
        message = out_of_memory;
    } catch (const std::length_error&) {  // a standard container asked for more than it can hold
        message = out_of_memory;
    }
    report(message);
    return false;
}

}  // namespace vexa
