#include "platform/plugin.h"

#include <dlfcn.h>

#include <climits>

namespace platform {
namespace {

// The loader's record of it is absolute, and so holds after the program has changed its directory.
std::string own_directory() {
    Dl_info self;
    dladdr(reinterpret_cast<void*>(&own_directory), &self);
    void* library = dlopen(self.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    char directory[PATH_MAX];
    return library && dlinfo(library, RTLD_DI_ORIGIN, directory) == 0 ? directory + std::string("/") : "";
}

}  // namespace

Entry entry_of_plugin(const char* file_name, const char* symbol) {
    void* library = dlopen((own_directory() + file_name).c_str(), RTLD_LAZY);
    void* address = library ? dlsym(library, symbol) : nullptr;
    return {address, address ? "" : dlerror()};
}

}  // namespace platform
