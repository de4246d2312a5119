#include "vexa/handlers.h"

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

void call_back(miniM value) {
    if (callback_handler) callback_handler(std::addressof(value));
}

}  // namespace vexa

void vexa_set_callback_handler(vexa_callback_handler handler) { vexa::callback_handler = handler; }
void vexa_set_error_handler(vexa_error_handler handler) { vexa::error_handler = handler; }
