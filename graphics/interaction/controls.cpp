/*
 * Creates controls and menus as engine objects, and reads or toggles their state. Each creating
 * function makes the object, sets its defaults and only then applies the caller's property pairs,
 * so that a pair can replace a default. In uicontrol() and uimenu() a leading handle names the
 * parent, and the current figure serves when no parent is given.
 */
#include "arraxis/controls.h"

#include "arraxis/figures.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"
#include "graphics/arguments.h"
#include "graphics/properties.h"
#include "vexa/vexa.h"

inline namespace arraxis {
namespace {

constexpr int longest_style = 99;

// The engine knows a style as the name of a class, and these are its classes that are no controls.
constexpr const char* other_classes[] = {"figure", "axes", "line", "patch", "surface", "menuitem", "contextmenu"};

graphics_handle create_control(const std::string& style) {
    const auto is_style = [&](const char* name) { return str_icmp(style, name) == 0; };
    // Without this check a style such as "figure" would create a window instead of a control. The
    // comparison ignores case.
    return std::ranges::any_of(other_classes, is_style) ? no_object : vexa_create(style.c_str(), -1);
}

bool starts_with_parent(Arguments args) { return count_data_args(args) > 0; }

}  // namespace

M<double> uicontrol() { return uicontrol(nop_MM); }

M<double> uicontrol(const M<M<double>>& args) {
    return unwinding_refusals([&]() -> M<double> {
        const Arguments items = arguments_of(args);
        const M<double> style = property_value(property::style, items).value_or(text_value("pushbutton"));
        const M<double> figure = gcf();
        // Looks for the parent first as a leading handle, then in a "Parent" pair, and at last
        // takes the current figure.
        const M<double> parent =
            starts_with_parent(items) ? items[0] : property_value(property::parent, items).value_or(figure);
        const M<double> units = property_value(property::units, items).value_or(nop_M);

        const graphics_handle control = create_control(text_of(style, longest_style));
        // A negative handle, the sign that no control was made, is reported and returned to the
        // caller.
        if (control < 0) {
            report("uicontrol: unknown object style");
            return control;
        }
        // Hidden while it is set up, so that it does not appear half finished. The last step shows
        // it, unless a "Visible" pair says otherwise.
        set_text(control, property::visible, "off");
        set_property(control, property::parent, parent);
        set_property(control, property::user_data, 0);
        // The units apply to a "Position" that comes before them, too.
        if (units.size() > 0) set_property(control, property::units, units);
        set_pairs(control, items);
        set_property(control, property::visible, property_value(property::visible, items).value_or(text_value("on")));
        return control;
    });
}

M<double> uimenu() { return uimenu(nop_MM); }

M<double> uimenu(const M<M<double>>& args) {
    return unwinding_refusals([&] {
        Arguments items = arguments_of(args);
        const graphics_handle item = vexa_create("menuitem", -1);
        if (starts_with_parent(items)) {
            set_property(item, property::parent, items[0]);
            // The handle is dropped, so that only pairs are left for set_pairs().
            items = items.subspan(1);
        } else if (!property_value(property::parent, items)) {
            set_property(item, property::parent, gcf());
        }
        set_property(item, property::user_data, 0);
        return set_pairs(item, items);
    });
}

M<double> uicontextmenu() { return uicontextmenu(nop_MM); }

M<double> uicontextmenu(const M<M<double>>& args) {
    return unwinding_refusals([&] {
        const graphics_handle menu = vexa_create("contextmenu", -1);
        set_property(menu, property::user_data, 0);
        return set_pairs(menu, arguments_of(args));
    });
}

M<double> popupstr(M<double> h) { return get_property(first_element(h), property::label); }

M<double> umtoggle(M<double> h) {
    return unwinding_refusals([&] {
        // The state is read from the first handle alone, while the new one is set on h as given.
        // Exactly "on" becomes "off", and any other value becomes "on".
        const M<double> checked = get_property(first_element(h), property::checked);
        const M<double> state = text_value(is_keyword(checked, "on") && text_of(checked) == "on" ? "off" : "on");
        set_property(h, property::checked, state);
        return state;
    });
}

M<M<double>> textwrap(M<double>, M<M<double>> texts) { return texts; }

}  // namespace arraxis
