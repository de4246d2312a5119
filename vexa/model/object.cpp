/*
 * Keeps the graphics objects in one tree and finds them by handle. The map in Tree owns every
 * object but the root, while parents, children and the list of figures hold plain pointers, so
 * destroy_leaf unlinks an object before it erases it. create gives a parent only to figures and
 * context menus; the rest hang loose until move_to is called. store marks nothing for painting,
 * which is left to touch.
 */
#include "vexa/model/object.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "vexa/failure.h"
#include "vexa/model/defaults.h"
#include "vexa/model/keywords.h"

namespace vexa {
namespace {

struct Tree {
    Object root{Kind::root, 0, 0};
    // An unordered_map does not move its elements when it grows, so pointers to an object hold
    // until it is erased.
    std::unordered_map<double, Object> objects;
    std::vector<Object*> figures;
    Serial last_serial = 0;
};

Tree& tree() {
    static Tree tree;
    return tree;
}

constexpr std::pair<const char*, Kind> classes[] = {
    {"axes", Kind::axes},       {"line", Kind::line},     {"patch", Kind::patch},
    {"surface", Kind::surface}, {"menuitem", Kind::menu}, {"contextmenu", Kind::context_menu},
};

Object& add(Kind kind, std::optional<int> number = std::nullopt) {
    const Serial serial = ++tree().last_serial;
    // The first object, with serial 1, gets 101.5. The half keeps these handles apart from those
    // of figures, which are whole numbers.
    const double handle = number ? *number : 100.5 + static_cast<double>(serial);
    // A handle in use would bring back its old object, so open_figure calls find first.
    return tree().objects.try_emplace(handle, kind, handle, serial).first->second;
}

Object* open_figure(int number) {
    // -1 asks for the lowest free number: with figures 1 and 3 open it gives 2.
    if (number == -1) {
        for (number = 1; find(number);) ++number;
    }
    if (number < 1) return nullptr;
    Object* figure = find(number);
    if (!figure) {
        figure = &add(Kind::figure, number);
        figure->move_to(&root());
        figure->store("FigureIndex", number);
        figure->store("Color", root().get("DefaultFigureColor"));
        figure->store("DefaultAxesColor", root().get("DefaultAxesColor"));
    }
    select_figure(*figure);
    return figure;
}

Object& add_control(ControlStyle style) {
    Object& control = add(Kind::control);
    control.store("Style", control_style_names[static_cast<int>(style)]);
    // Other controls keep the default Value of 0.
    if (is_list(style)) control.store("Value", 1.0);
    return control;
}

// The handle of the figure's last axes other than those left out, or -1.
double last_axes_of(const Object& figure, const Object* left_out) {
    // Children are sorted by serial, so in reverse the first match is the axes created last.
    for (const Object* child : figure.children() | std::views::reverse) {
        if (child->kind == Kind::axes && child != left_out) return child->handle;
    }
    return -1;
}

// Destroys an object that has no children. What needs memory comes first, so that a refused block leaves the object
// whole and in its place.
void destroy_leaf(Object& object) {
    if (object.kind == Kind::axes) {
        for (Object* figure : figures()) {
            if (figure->named_by("CurrentAxes") == &object) {
                figure->store("CurrentAxes", last_axes_of(*figure, &object));
            }
        }
    }
    object.move_to(nullptr);
    if (object.kind == Kind::figure) std::erase(tree().figures, &object);
    if (root().named_by("CallbackObject") == &object) root().forget("CallbackObject");
    // Copied because erase takes its key by reference, and object.handle dies with the object.
    const double handle = object.handle;
    tree().objects.erase(handle);
}

}  // namespace

const Value& Object::get(std::string_view name) const {
    const auto found = properties_.find(name);
    return found == properties_.end() ? default_value(kind, name) : found->second;
}

void Object::store(std::string_view name, Value value) {
    properties_.insert_or_assign(std::string(name), std::move(value));
}

void Object::forget(std::string_view name) { properties_.erase(std::string(name)); }

void Object::forget_all_but(std::initializer_list<std::string_view> kept) {
    std::erase_if(properties_, [&](const auto& property) {
        return std::ranges::none_of(kept, [&](std::string_view name) { return same_name(name, property.first); });
    });
}

bool Object::is_text() const {
    return kind == Kind::line && (get("ChartType").is("text") || get("ChartType").is("text3"));
}

// A property without a number is looked up as -1, which finds nothing; 0 finds the root.
Object* Object::named_by(std::string_view property) const { return find(get(property).number_or(-1)); }

const Object* Object::figure() const {
    const Object* object = this;
    while (object && object->kind != Kind::figure) object = object->parent_;
    return object;
}

void Object::move_to(Object* parent) {
    // Marks the old figure while the link to it still exists; the second touch marks the new one.
    touch();
    if (parent_) parent_->children_.erase(serial);
    parent_ = parent;
    if (parent_) parent_->children_.emplace(serial, this);
    touch();
}

void Object::touch() {
    for (Object* object = this; object; object = object->parent_) object->needs_painting = true;
}

Object& root() { return tree().root; }

Object* find(double handle) {
    // The root lives beside the map, so a lookup there would miss it.
    if (handle == 0) return &root();
    const auto found = tree().objects.find(handle);
    return found == tree().objects.end() ? nullptr : &found->second;
}

Object& require(double handle) {
    Object* object = find(handle);
    if (!object) throw Failure{"Invalid graphics handle " + written(handle)};
    return *object;
}

Object* create(std::string_view class_name, int number) {
    if (same_name(class_name, "figure")) return open_figure(number);
    for (const auto& [name, kind] : classes) {
        if (!same_name(class_name, name)) continue;
        Object& object = add(kind);
        // The current figure becomes the parent, or the root when no figure is open.
        if (kind == Kind::context_menu) object.move_to(current_figure() ? current_figure() : &root());
        return &object;
    }
    const auto style = keyword_of<ControlStyle>(Value::from_lines(class_name), control_style_names);
    return style ? &add_control(*style) : nullptr;
}

void destroy(Object& object) {
    if (object.kind == Kind::root) return;
    destroy_children(object);
    destroy_leaf(object);
}

// The youngest first, from the leaves up, with no list of them to make.
void destroy_children(Object& object) {
    // A figure whose axes hold two lines loses the second line, then the first, then the axes. The
    // walk starts again from the top after each removal, and the object itself stays.
    while (!object.children().empty()) {
        Object* leaf = &object;
        while (!leaf->children().empty()) leaf = *std::ranges::prev(leaf->children().end());
        destroy_leaf(*leaf);
    }
}

const std::vector<Object*>& figures() { return tree().figures; }

Object* current_figure() { return figures().empty() ? nullptr : figures().back(); }

void select_figure(Object& figure) {
    // Prevents a second entry for a figure that is already listed; for a new one it finds nothing.
    std::erase(tree().figures, &figure);
    tree().figures.push_back(&figure);
}

}  // namespace vexa
