// The engine's operations in a form that is short to call.
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vexa/vexa.h"

namespace engine {

using Numbers = std::vector<double>;
using Properties = std::initializer_list<std::pair<const char*, miniM>>;

// The elements are in column-major order.
inline miniM array(std::vector<int> sizes, const Numbers& elements, bool is_text = false) {
    miniM record(static_cast<int>(sizes.size()), sizes.data(), is_text);
    // Reads as many elements as the sizes multiply to, so the list must hold at least that many.
    std::copy_n(elements.begin(), record.size(), record.data);
    return record;
}

inline Numbers elements_of(const miniM& record) { return {record.data, record.data + record.size()}; }

// The default value serves properties that act as commands, such as Kill or Store.
inline void put(double handle, const char* name, const miniM& value = 0.0) {
    vexa_set(handle, name, std::addressof(value));
}

inline void put(double handle, Properties properties) {
    // The order of the list is kept, and callers rely on it: a command such as Load or Clear comes
    // after the settings that it uses.
    for (const auto& [name, value] : properties) put(handle, name, value);
}

inline Numbers numbers(double handle, const char* name) { return elements_of(*vexa_get(handle, name)); }

inline std::string words(const miniM& record) {
    char text[256];
    record.to_string(text, sizeof text);
    return text;
}

inline std::string words(double handle, const char* name) { return words(*vexa_get(handle, name)); }

inline double make(const char* class_name, double parent, Properties properties = {}) {
    const double handle = vexa_create(class_name, -1);
    // The parent comes first, so that the other properties are set on an object that has its
    // place.
    put(handle, "Parent", parent);
    put(handle, properties);
    return handle;
}

inline double chart(double axes, const char* type, const Numbers& x, const Numbers& y, const Numbers& z = {},
                    Properties properties = {}) {
    const double handle = make("line", axes, {{"ChartType", type}});
    // The length of x counts for all three, so y, and z unless it is empty, must be as long. The
    // stride of 0 for z steps through successive elements.
    vexa_set_points(handle, static_cast<int>(x.size()), x.data(), 1, y.data(), 1, z.empty() ? nullptr : z.data(), 0);
    put(handle, properties);
    return handle;
}

// A surface over the grid of 1 to n by 1 to n.
template <class Height>
double grid_chart(double axes, const char* type, int n, const Height& height, Properties properties = {}) {
    Numbers x, y, z;
    for (int k = 0; k < n * n; ++k) {
        // y runs fastest: with n = 3, k = 5 gives x = 2 and y = 3.
        x.push_back(k / n + 1);
        y.push_back(k % n + 1);
        z.push_back(height(x.back(), y.back()));
    }
    // Size must be set before the points, whose number is checked against it.
    const double handle = make("surface", axes, {{"ChartType", type}, {"Size", miniM(n, n)}});
    vexa_set_points(handle, n * n, x.data(), 1, y.data(), 1, z.data(), 0);
    put(handle, properties);
    return handle;
}

inline void name_axes(double axes, const char* property, const char* text) {
    // The value of a label property is the handle of a text object, made here as a child of the
    // axes.
    put(axes, property, make("line", axes, {{"ChartType", "text"}, {"Visible", "off"}, {"String", text}}));
}

}  // namespace engine
