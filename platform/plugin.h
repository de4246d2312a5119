// Libraries that are installed beside one of ours and loaded on demand.
#pragma once

#include <string>

namespace platform {

struct Entry {
    void* address = nullptr;
    std::string problem;  // why there is no address
};

// Finds a symbol of a library in the directory of the caller's own. The library stays loaded.
Entry entry_of_plugin(const char* file_name, const char* symbol);

}  // namespace platform
