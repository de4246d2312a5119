/*
 * Carries values between the matrices of the commands and the engine's property records. Writing
 * ends in set_property, which converts a value once and hands the record to vexa_set for one
 * object after another; set_text, run_command and the forms of set build on it. Reading goes
 * through vexa_get, for one object at a time. The forms that take cells split their work into
 * single names and handles, inside unwinding_refusals so that a refusal ends the whole command.
 */
#include "graphics/properties.h"

#include <algorithm>
#include <memory>

#include "arraxis/axes.h"
#include "arraxis/handles.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"
#include "graphics/arguments.h"
#include "graphics/engine.h"

inline namespace arraxis {

std::string short_text(const M<double>& x) { return text_of(x, 255); }

void set_property(const M<double>& handles, const char* name, const M<double>& value) {
    unwinding_refusals([&] {
        const miniM record = record_of(value);
        // A record of another size does not hold the whole value, so no object is touched.
        if (record.size() != value.size()) return;
        // Kept in a variable because the loop walks over its elements in place.
        const M<double> objects = as_full(handles);
        for (const graphics_handle object : real_parts(objects)) vexa_set(object, name, std::addressof(record));
    });
}

void set_text(const M<double>& handles, const char* name, std::string_view text) {
    set_property(handles, name, text_value(text));
}

void run_command(const M<double>& handles, const char* command) { set_property(handles, command, 0); }

M<double> get_property(graphics_handle object, const char* name) { return value_of(*vexa_get(object, name)); }

// Reads the engine's record directly, without building a matrix. The -1 for an empty property
// equals no valid handle, so callers can compare the result with one.
double get_number(graphics_handle object, const char* name) {
    const miniM& record = *vexa_get(object, name);
    return record.size() > 0 ? record.r(1) : no_object;
}

bool property_is(graphics_handle object, const char* name, std::string_view keyword) {
    return is_keyword(get_property(object, name), keyword);
}

graphics_handle create_chart_object(const char* engine_class, const char* chart_type) {
    const graphics_handle object = vexa_create(engine_class, -1);
    set_text(object, property::chart_type, chart_type);
    set_property(object, property::parent, gca());
    return object;
}

// A name left out, marked by l_M, sets nothing.
M<double> set(const M<double>& h, const M<double>& name, M<double> value) {
    if (!name.issamename(l_Mp)) set_property(h, short_text(name).c_str(), value);
    return x_M;
}

M<double> set(const M<double>& h, const M<M<double>>& pairs) {
    return unwinding_refusals([&] {
        // The pairs are set in order, so of two with the same name the later one holds.
        for (const auto& [name, value] : pairs_of(arguments_of(pairs))) set(h, name, value);
        return x_M;
    });
}

M<double> set(const M<double>& h, const M<M<double>>& names, M<M<double>> values) {
    return unwinding_refusals([&] {
        const int name_count = names.size();
        // As many values as names: value k goes to name k on all the handles.
        if (values.size() == name_count) {
            for (int k = 0; k < name_count; ++k) set(h, names.pr[k], values.pr[k]);
            return x_M;
        }
        const M<double> objects = as_full(h);
        // Otherwise the handles have a row of values each: 3 handles and 2 names need a cell of 3
        // by 2, where values(3,1) is the first property of the third handle.
        if (shape_of(values) != Shape(objects.size(), name_count)) {
            return fail("set(h,cell1,cell1): use cell1==cell2 or sizE(cell2)==[len(h) len(cell1)]");
        }
        for (int row = 1; row <= objects.size(); ++row) {
            for (int col = 1; col <= name_count; ++col) set(objects.r(row), names.r(col), values.r(row, col));
        }
        return x_M;
    });
}

// Of several handles the first alone is read; the form with a cell of names reads them all.
M<double> get(const M<double>& h, const M<double>& name) {
    return get_property(first_element(h), short_text(name).c_str());
}

M<M<double>> get(const M<double>& h, const M<M<double>>& names) {
    return unwinding_refusals([&]() -> M<M<double>> {
        const Shape shape(h.size(), names.size());
        // The size is tested before the array is made: 3 handles and 2 names give 3 by 2 cells, a
        // row for each handle.
        if (error_too_large(shape.count())) return {};
        const M<double> objects = as_full(h);
        M<M<double>> values = make_array<M<double>>(shape);
        for (int row = 1; row <= values.rows(); ++row) {
            for (int col = 1; col <= values.cols(); ++col) values.r(row, col) = get(objects.r(row), names.r(col));
        }
        return values;
    });
}

M<double> ishandle(M<double> h) {
    return unwinding_refusals([&] {
        const M<double> objects = as_full(h);
        // The answers keep the shape of h, one for each element.
        M<double> answers = make_array(shape_of(objects));
        std::ranges::transform(real_parts(objects), answers.pr, vexa_is_handle);
        return answers;
    });
}

}  // namespace arraxis
