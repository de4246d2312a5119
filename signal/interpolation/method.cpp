/*
 * Turns the text of a method argument into an InterpMethod.
 */
#include "signal/interpolation/method.h"

#include "core/text.h"

inline namespace arraxis {

InterpMethod interp_method(const M<double>& text) {
    const std::string lower = str_lower(text_of(text, longest_text_argument));
    std::string_view name = lower;
    // The order matters: "*bilinear" loses "*", then "bi", and leaves "linear", while "bicubic"
    // leaves "cubic", which selects smooth.
    for (const std::string_view prefix : {"*", "bi"}) {
        if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
    }
    if (name.starts_with('l')) return InterpMethod::linear;
    return name.starts_with('n') ? InterpMethod::nearest : InterpMethod::smooth;
}

M<double> interp_default_method() { return text_value("linear"); }

}  // namespace arraxis
