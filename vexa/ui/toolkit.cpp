#include "vexa/ui/toolkit.h"

#include "platform/display.h"
#include "platform/library.h"
#include "vexa/failure.h"

namespace vexa {
namespace {

constexpr Point notional_screen{1024, 768};

// The module is linked so that it stays once it has been loaded.
Toolkit* load() {
    const platform::Library module(platform::own_directory() + "libvexa_qt.so");
    const auto open = module ? module.find<decltype(vexa_open_toolkit)>("vexa_open_toolkit") : nullptr;
    if (!open) throw Failure{"Cannot load the graphics module: " + module.problem()};
    return open(platform::has_display());
}

}  // namespace

Toolkit& toolkit() {
    static Toolkit* const loaded = load();
    return *loaded;
}

Toolkit* desktop() { return platform::has_display() && toolkit().interactive() ? &toolkit() : nullptr; }

Point screen_size() { return desktop() ? desktop()->screen_size() : notional_screen; }

}  // namespace vexa
