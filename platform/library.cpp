#include "platform/library.h"

#include <dlfcn.h>

namespace platform {

Library::Library(const std::string& file) {
    if (void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) handle_.reset(handle, dlclose);
}

void* Library::address_of(const char* name) const { return dlsym(handle_.get(), name); }

}  // namespace platform
