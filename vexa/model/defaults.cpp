/*
 * Holds a table of default properties for each kind of object, which Object::get consults when a
 * property has not been stored. The tables are built together on the first call of default_value
 * and then stay unchanged, so the references it returns hold for the rest of the run. Defaults are
 * not copied into objects, and Object::has stays false for a property that merely has one.
 */
#include "vexa/model/defaults.h"

namespace vexa {
namespace {

using Defaults = std::map<std::string, Value, NameOrder>;

Value grey(double level) { return Value::row({level, level, level}); }

// Position is left, bottom, width and height; container_size also takes its size for objects that
// lie in no figure. The -1 of CurrentAxes is a handle that no object has, so named_by gives null.
Defaults figure_defaults() {
    return {{"Type", "figure"},
            {"Units", "pixels"},
            {"Position", Value::row({232, 258, 560, 420})},
            {"DefaultAxesPosition", Value::row({0, 0, 1, 1})},
            {"CurrentAxes", -1.0},
            {"CurrentPoint", Value::row({0, 0})},
            {"CurrentCharacter", 0.0},
            {"Pointer", "arrow"},
            {"Name", ""},
            {"NumberTitle", "on"},
            {"Resize", "on"},
            {"MenuBar", "on"}};
}

Defaults axes_defaults() {
    Defaults defaults{{"Type", "axes"},
                      {"Units", "normalized"},
                      {"Position", Value::row({0, 0, 1, 1})},
                      {"NextPlot", "replace"},
                      {"CLimMode", "auto"},
                      {"CDataMapping", "direct"},
                      {"Legend", 0.0},
                      {"LegendPos", 1.0},
                      {"View", 2.0},
                      {"Box", "on"},
                      {"Shading", "faceted"},
                      {"Pointer", "arrow"},
                      {"CurrentPoint", Value::row({0, 0})}};
    for (const std::string axis : {"X", "Y", "Z"}) {
        // For "X" this adds XGrid, XScale, XLimMode and XDir.
        defaults.insert(
            {{axis + "Grid", "off"}, {axis + "Scale", "linear"}, {axis + "LimMode", "auto"}, {axis + "Dir", "normal"}});
    }
    return defaults;
}

// Type names the kind of object and ChartType what it draws, so a plotted line has "line" and
// "plot". Object::is_text goes by ChartType.
Defaults chart_defaults(const char* type, const char* chart_type) {
    return {{"Type", type},     {"ChartType", chart_type}, {"Color", Value::row({0, 0, 1})},
            {"LineStyle", "-"}, {"LineWidth", 1.0},        {"Marker", "none"},
            {"MarkerSize", 6.0}};
}

Defaults patch_defaults() {
    Defaults defaults = chart_defaults("patch", "patch");
    defaults.emplace("EdgeColor", grey(0));
    return defaults;
}

Defaults control_defaults() {
    return {{"Type", "uicontrol"}, {"Units", "pixels"}, {"Position", Value::row({20, 20, 60, 20})},
            {"String", ""},        {"Min", 0.0},        {"Max", 1.0},
            {"Value", 0.0}};
}

Defaults defaults_of(Kind kind) {
    switch (kind) {
        case Kind::root:
            // Both colours are copied into a figure when it is opened, so changing them here
            // affects later figures only.
            return {{"Type", "root"},
                    {"Units", "pixels"},
                    {"DefaultFigureColor", grey(0.8)},
                    {"DefaultAxesColor", grey(1)}};
        case Kind::figure: return figure_defaults();
        case Kind::axes: return axes_defaults();
        case Kind::line: return chart_defaults("line", "plot");
        case Kind::patch: return patch_defaults();
        case Kind::surface: return chart_defaults("surface", "surface");
        case Kind::control: return control_defaults();
        case Kind::menu: return {{"Type", "uimenu"}, {"Label", ""}, {"Checked", "off"}};
        case Kind::context_menu: return {{"Type", "uicontextmenu"}};
    }
    return {};
}

}  // namespace

const Value& default_value(Kind kind, std::string_view name) {
    static const Value none;
    static const std::vector<Defaults> tables = [] {
        std::vector<Defaults> all;
        // A table's place in the vector is the number of its Kind, so context_menu has to remain
        // the last member; one added after it would get no table.
        for (int k = 0; k <= static_cast<int>(Kind::context_menu); ++k) {
            all.push_back(defaults_of(static_cast<Kind>(k)));
            all.back().emplace("Visible", "on");
        }
        return all;
    }();
    const Defaults& table = tables[static_cast<int>(kind)];
    const auto found = table.find(name);
    return found == table.end() ? none : found->second;
}

}  // namespace vexa
