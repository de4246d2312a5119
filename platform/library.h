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
    // Why it could not be loaded.
    const std::string& problem() const { return problem_; }

    // The exported function of that name, or null.
    template <class Function>
    Function* find(const char* name) const {
        return reinterpret_cast<Function*>(address_of(name));
    }

private:
    void* address_of(const char* name) const;

    std::shared_ptr<void> handle_;
    std::string problem_;
};

// The directory of the shared library that calls this, with a final "/", wherever the program has gone since.
std::string own_directory();

}  // namespace platform
