// Loading and calling extensions, and what they may ask of the running program.

#include "arraxis/extensions.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <span>
#include <utility>

#include "core/report.h"
#include "core/rounding.h"
#include "core/runtime/hooks.h"
#include "core/text.h"
#include "mex.h"
#include "platform/library.h"

inline namespace arraxis {
namespace {

constexpr int max_outputs = 64;

// Thrown through the frames of an extension that has reported an error.
struct ExtensionFailed {};

// Tells mexErrMsgTxt whether run_extension is on the stack of this thread to catch its exception.
thread_local bool inside_extension = false;

// Gives a variable a value for the length of a scope.
template <class T>
class Override {
public:
    // exchange stores the new value and yields the old one in a single step. The destructor puts
    // the old one back, also when an exception passes through. The object needs a name, since an
    // unnamed temporary would end the override at once.
    Override(T& variable, T value) : variable_(variable), earlier_(std::exchange(variable, value)) {}
    Override(const Override&) = delete;
    ~Override() { variable_ = earlier_; }

private:
    T& variable_;
    T earlier_;
};

// Keeps libraries open between calls, under the extension's name. Both methods take the mutex; it
// is recursive because opening a library can run code in it that comes back here on the same
// thread.
class LoadedExtensions {
public:
    // The loader does not search the current directory by itself.
    platform::Library load(const std::string& name, const std::string& file) {
        const std::lock_guard guard(mutex_);
        if (const auto found = by_name_.find(name); found != by_name_.end()) return found->second;
        platform::Library library(file);
        if (!library) library = platform::Library("./" + file);
        // A failed load is not remembered, so the next call tries the file again.
        if (library) by_name_.emplace(name, library);
        return library;
    }

    void release(const std::string& name) {
        const std::lock_guard guard(mutex_);
        by_name_.erase(name);
    }

private:
    std::recursive_mutex mutex_;
    std::map<std::string, platform::Library> by_name_;
} loaded_extensions;

// False after an error has been reported.
bool run_extension(const char* name, int nlhs, M<double>** plhs, int nrhs, M<double>** prhs) {
    const std::string file = formatted("%s%s.dll", name, "_talvor");
    // Held in a local for the whole call, so a release() made by the extension itself removes just
    // the map's entry.
    const platform::Library library = loaded_extensions.load(name, file);
    if (!library) return error("Could not load %s", file.c_str());
    const auto entry = library.find<decltype(mexFunction)>("mexFunction");
    if (!entry) return error("Could not find %s", "mexFunction");
    try {
        // The override ends before the handler below is entered, so nested calls find the flag as
        // it was. Exceptions of other types pass on to the caller.
        const Override inside(inside_extension, true);
        entry(nlhs, plhs, nrhs, prhs);
    } catch (const ExtensionFailed&) {
        return false;
    }
    return true;
}

}  // namespace

// plhs must have room for max_outputs pointers however few are asked for, since all of them are
// cleared first. Negative counts become 0. With too many outputs nothing is run and the pointers
// stay null.
void call_mex(const char* name, double nlhs, M<double>** plhs, double nrhs, M<double>** prhs) {
    const int outputs = std::max(trunc_int_sat(nlhs), 0), inputs = std::max(trunc_int_sat(nrhs), 0);
    std::fill_n(plhs, max_outputs, nullptr);
    if (outputs > max_outputs) return report("Too many outputs for %s", name);
    const bool finished = run_extension(name, outputs, plhs, inputs, prhs);
    for (M<double>*& output : std::span(plhs, outputs)) {
        if (output) continue;
        // After a failed run the error has been reported already, so a missing output is mentioned
        // just for a run that finished. In both cases the caller gets an empty array in place of a
        // null pointer.
        if (finished) report("call_mex: not all output arguments were assigned when calling %s.", name);
        output = new M<double>;
    }
}

void clear_mex(const char* name) { loaded_extensions.release(name); }

}  // namespace arraxis

// Inside an extension this does not return: after the message, the exception unwinds to
// run_extension. Outside one nothing would catch it, so the function simply returns. The changed
// error_handler is restored either way.
void mexErrMsgTxt(const char* message) {
    const Override default_hook(error_handler, l_2414);
    error(message);
    if (inside_extension) throw ExtensionFailed();
}

void mexWarnMsgTxt(const char* message) { warning(message); }

void mxAssert(int condition, const char* message) {
    if (!condition) error(message);
}

void mxAssertS(int condition, const char* message) { mxAssert(condition, message); }

// Serves the single function "double", by copying the first input. It returns 0 on success and 1
// after a report, in which case plhs is left untouched. The new array belongs to the caller.
int mexCallMATLAB(int, mxArray** plhs, int nrhs, mxArray** prhs, const char* name) {
    if (std::string_view(name) != "double") {
        report("mexCallMATLAB:%s is not available", name);
    } else if (nrhs < 1) {
        report("Too few inputs for %s", name);
    } else {
        plhs[0] = new mxArray(*prhs[0]);
        return 0;
    }
    return 1;
}

void mexAddFlops(int) {}
int mexAtExit(void (*)()) { return 0; }

// The list macro applies this to its pairs of result type and name. The variadic parameters accept
// any call, and the empty braces return a zero or null value, so the result type cannot be void.
#define DEFINE_UNAVAILABLE(result, name)      \
    result name(...) {                        \
        report("%s is not available", #name); \
        return {};                            \
    }
MEX_UNAVAILABLE_FUNCTIONS(DEFINE_UNAVAILABLE)
