/*
 * Loads shared libraries, looks up their symbols, and finds the directory this code was loaded
 * from.
 */
#include "platform/library.h"

#include <dlfcn.h>

#include <climits>

namespace platform {

Library::Library(const std::string& file) {
    if (void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        // The deleter closes the library when the last copy goes.
        handle_.reset(handle, dlclose);
    } else {
        problem_ = dlerror();
    }
}

void* Library::address_of(const char* name) const { return dlsym(handle_.get(), name); }

std::string own_directory() {
    Dl_info self;
    dladdr(reinterpret_cast<void*>(&own_directory), &self);
    // With RTLD_NOLOAD this only gets a handle to the library already in memory.
    void* library = dlopen(self.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    char directory[PATH_MAX];
    return library && dlinfo(library, RTLD_DI_ORIGIN, directory) == 0 ? directory + std::string("/") : "";
}

}  // namespace platform
