#include "platform/display.h"

#include <dlfcn.h>

#include <cstdlib>

namespace platform {
namespace {

// The X client library is loaded here, so that a program without windows neither needs it nor pays for it.
void* connect_to_display() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return nullptr;
    void* xcb = dlopen("libxcb.so.1", RTLD_LAZY);
    if (!xcb) return nullptr;
    const auto connect = reinterpret_cast<void* (*)(const char*, int*)>(dlsym(xcb, "xcb_connect"));
    const auto has_error = reinterpret_cast<int (*)(void*)>(dlsym(xcb, "xcb_connection_has_error"));
    if (!connect || !has_error) return nullptr;
    int screen = 0;
    void* connection = connect(name, &screen);
    return has_error(connection) ? nullptr : connection;
}

}  // namespace

bool has_display() {
    // The connection stays open: a server that loses its last client restarts, and turns new ones away meanwhile.
    static void* const volatile connection = connect_to_display();
    return connection != nullptr;
}

}  // namespace platform
