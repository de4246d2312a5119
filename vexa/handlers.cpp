/*
 * Passes messages and values from the engine to the program through two replaceable functions.
 * With no error handler, report writes to stderr; with no callback handler, call_back drops the
 * value.
 */
#include "vexa/handlers.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "vexa/vexa.h"

namespace vexa {
namespace {

vexa_callback_handler callback_handler = nullptr;
vexa_error_handler error_handler = nullptr;

}  // namespace

void report(const std::string& message) {
    if (error_handler) return error_handler(message.c_str());
    std::fprintf(stderr, "%s\n", message.c_str());
}

void call_back(const Value& value) {
    miniM record = record_of(value);
    if (callback_handler) callback_handler(std::addressof(record));
}

miniM record_of(const Value& value) {
    // Trailing dimensions of 1 are dropped, down to two: 3 by 2 by 1 by 5 keeps four, 3 by 2 by 1
    // by 1 keeps two.
    const int dimensions = value.dims[3] != 1 ? 4 : value.dims[2] != 1 ? 3 : 2;
    miniM record(dimensions, value.dims.data(), value.is_text);
    if (!record.data && !value.empty()) return {};
    std::ranges::copy(value.data, record.data);
    return record;
}

}  // namespace vexa

void vexa_set_callback_handler(vexa_callback_handler handler) { vexa::callback_handler = handler; }
void vexa_set_error_handler(vexa_error_handler handler) { vexa::error_handler = handler; }
