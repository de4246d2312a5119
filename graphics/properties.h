// How the graphics commands make objects and reach their properties. The engine reports dead handles and bad values.
#pragma once

#include <string>
#include <string_view>

#include "arraxis/value.h"
#include "core/report.h"
#include "graphics/names.h"

inline namespace arraxis {

// The root is 0, a figure's handle is its number, and a negative one means none.
using graphics_handle = double;
inline constexpr graphics_handle root_object = 0;
inline constexpr graphics_handle no_object = -1;

// As fail(), for a command whose result is a handle.
template <class... Texts>
M<double> refuse(const char* format, const Texts&... texts) {
    report(format, texts...);
    return no_object;
}

// The text of a property name or another short argument: 255 characters at most, with a warning if it is cut.
std::string short_text(const M<double>& x);

// Set a property to a value or a text, or carry out a command, on one handle or on every element of an array.
void set_property(const M<double>& handles, const char* name, const M<double>& value);
void set_text(const M<double>& handles, const char* name, std::string_view text);
void run_command(const M<double>& handles, const char* command);

M<double> get_property(graphics_handle object, const char* name);

// The first element of a property, or no_object when it is empty.
double get_number(graphics_handle object, const char* name);

// Whether a property is this text, in any case.
bool property_is(graphics_handle object, const char* name, std::string_view keyword);

// A new "line", "patch" or "surface" in the current axes, which the engine draws as the chart type says.
graphics_handle create_chart_object(const char* engine_class, const char* chart_type);

}  // namespace arraxis
