// The two functions through which the engine calls the program.
#pragma once

#include <string>

#include "vexa/model/value.h"
#include "vexa/record.h"

namespace vexa {

inline constexpr char out_of_memory[] = "Out of memory!";

// Hands a message to the error handler, which may throw or re-enter the engine.
void report(const std::string& message);

// Hands a value to the callback handler, which may throw or re-enter the engine.
void call_back(const Value& value);

// A value as the program receives it; empty when memory is short.
miniM record_of(const Value& value);

}  // namespace vexa
