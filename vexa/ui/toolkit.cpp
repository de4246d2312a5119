#include "vexa/ui/toolkit.h"

#include "platform/display.h"
#include "platform/plugin.h"
#include "vexa/failure.h"

namespace vexa {
namespace {

constexpr Point notional_screen{1024, 768};

Toolkit* load() {
    const platform::Entry entry = platform::entry_of_plugin("libvexa_qt.so", "vexa_open_toolkit");
    if (!entry.address) throw Failure{"Cannot load the graphics module: " + entry.problem};
    return reinterpret_cast<decltype(&vexa_open_toolkit)>(entry.address)(platform::has_display());
}

}  // namespace

Toolkit& toolkit() {
    static Toolkit* const loaded = load();
    return *loaded;
}

Toolkit* desktop() { return platform::has_display() && toolkit().interactive() ? &toolkit() : nullptr; }

Point screen_size() { return desktop() ? desktop()->screen_size() : notional_screen; }

}  // namespace vexa
