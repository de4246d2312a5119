// Finding and deleting graphics objects.
#include <vector>

#include "arraxis/figures.h"
#include "arraxis/handles.h"
#include "arraxis/predicates.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "graphics/arguments.h"
#include "graphics/properties.h"
#include "vexa/vexa.h"

// Finds and deletes graphics objects, and tells which object is current or belongs to the running
// callback. findobj() gathers the starting handles, or the root, in a queue, walks the tree below
// them and returns the handles whose properties equal the given pairs. The other queries read a
// property of a figure or of the root; only gcbf() climbs, from the callback's object through its
// parents.
inline namespace arraxis {
namespace {

void append_handles(std::vector<graphics_handle>& list, const M<double>& handles) {
    const M<double> objects = as_full(handles);
    list.insert(list.end(), objects.pr, objects.pr + objects.size());
}

bool has_values(graphics_handle object, const std::vector<PropertyPair>& pairs) {
    // With no pairs this is true for any object, so nothing is filtered out.
    return std::ranges::all_of(pairs,
                               [&](const PropertyPair& pair) { return isequal(get(object, pair.name), pair.value); });
}

// A walk down the tree from the given handles, or from the root.
M<double> find_objects(Arguments rest) {
    std::vector<graphics_handle> queue;
    if (count_data_args(rest) > 0) {
        append_handles(queue, rest[0]);
        rest = rest.subspan(1);
    } else {
        queue.push_back(root_object);
    }
    const bool flat = !rest.empty() && is_keyword(rest[0], "flat");
    const std::vector<PropertyPair> pairs = pairs_of(rest.subspan(flat));

    std::vector<graphics_handle> found;
    // Goes by index, because append_handles() grows the queue inside the loop and would invalidate
    // iterators. Children join at the end, so the walk is breadth first, and a handle given twice
    // is found twice.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const graphics_handle object = queue[next];
        if (!flat) append_handles(queue, get_property(object, property::children));
        if (has_values(object, pairs)) found.push_back(object);
    }
    return row_of(found);
}

}  // namespace

M<double> deleteobj(M<double> h) {
    run_command(h, command::kill);
    return x_M;
}

M<double> findobj() { return findobj(nop_MM); }

// The queue and the list are standard containers, whose refusal ends the search as a value's does.
M<double> findobj(const M<M<double>>& args) {
    return unwinding_refusals([&] { return find_objects(arguments_of(args)); });
}

M<double> gco() { return gco(gcf()); }
M<double> gco(M<double> f) { return get_property(first_element(f), property::current_object); }

M<double> gcbo() { return get_property(root_object, property::callback_object); }

M<double> gcbo(i_o_t, Mr<double> h, Mr<double> f) {
    h = gcbo();
    f = gcbf();
    return x_M;
}

M<double> gcbf() {
    graphics_handle object = get_number(root_object, property::callback_object);
    // Climbs until the parent is the root, which makes the result a top-level ancestor. A handle
    // that is not positive or no longer exists ends the climb with an empty result.
    while (object > 0 && vexa_is_handle(object)) {
        const graphics_handle parent = get_number(object, property::parent);
        if (parent == root_object) return object;
        object = parent;
    }
    return {};
}

}  // namespace arraxis
