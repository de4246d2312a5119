// The tree of graphics objects.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "vexa/model/range.h"
#include "vexa/model/value.h"

namespace vexa {

enum class Kind { root, figure, axes, line, patch, surface, control, menu, context_menu };

// Counts the objects in the order of their creation. Unlike the handle of a figure it is never used twice.
using Serial = std::uint64_t;

// What axes remember beside their properties.
struct AxesState {
    bool zooms = false;
    bool rotates = false;
    std::array<std::optional<Range>, 2> image_span;  // where the image lies, if it has been stretched
    std::array<std::optional<Range>, 2> zoomed;      // the limits that stand in for the usual ones during a zoom
};

// An object may die in any callback: keep its handle across one, never its address.
class Object {
public:
    Object(Kind kind, double handle, Serial serial) : kind(kind), handle(handle), serial(serial) {}
    Object(const Object&) = delete;

    const Kind kind;
    const double handle;
    const Serial serial;
    AxesState axes_state;
    bool needs_painting = true;  // of figures
    unsigned resumptions = 0;    // how often the waits on a figure have been ended

    // The stored value, else the default for this kind of object, else the empty value.
    const Value& get(std::string_view name) const;
    bool has(std::string_view name) const { return properties_.contains(name); }
    void store(std::string_view name, Value value);
    void forget(std::string_view name);
    void forget_all_but(std::initializer_list<std::string_view> kept);

    bool visible() const { return !get("Visible").is("off"); }
    bool is_text() const;
    // The live object that a property names, or null.
    Object* named_by(std::string_view property) const;

    Object* parent() const { return parent_; }
    // The figure that this object is or lies in, or null.
    const Object* figure() const;
    auto children() const { return std::views::values(children_); }
    // Moves the object under another, or with null out of the tree.
    void move_to(Object* parent);
    // Marks the object's figure for painting.
    void touch();

private:
    std::map<std::string, Value, NameOrder> properties_;
    Object* parent_ = nullptr;
    std::map<Serial, Object*> children_;
};

Object& root();
// The live object with this handle, or null.
Object* find(double handle);
// The same, but a dead handle fails.
Object& require(double handle);

// Creates an object of a class, or gives null. A figure that exists already is selected instead.
Object* create(std::string_view class_name, int number);
// Destroys an object other than the root, with its descendants.
void destroy(Object& object);
void destroy_children(Object& object);

// The live figures, the one used last at the end.
const std::vector<Object*>& figures();
Object* current_figure();
void select_figure(Object& figure);

}  // namespace vexa
