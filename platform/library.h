// Shared libraries that are loaded while the program runs.
#pragma once

#include <memory>
#include <string>

namespace platform {

// Copies share the library, which is released with the last of them.
class Library {
public:
    // Loads by the system's own search; test the object to see whether that worked.
    explicit Library(const std::string& file);

    explicit operator bool() const { return handle_ != nullptr; }

    // The exported function of that name, or null.
    template <class Function>
    Function* find(const char* name) const {
        return reinterpret_cast<Function*>(address_of(name));
    }

private:
    void* address_of(const char* name) const;

    std::shared_ptr<void> handle_;
};

}  // namespace platform
