/*
 * Turns events from the windows into property changes and callbacks. handle finds the object that
 * an event names and picks a reaction by the event's type. Reactions store what a callback may
 * want to read, such as "CurrentPoint", before they run it. A callback may destroy objects, so run
 * takes a handle and looks it up afresh. Turning axes with the mouse spans several events: press
 * fills drag, move reads it and release clears it.
 */
#include "vexa/ui/events.h"

#include "vexa/handlers.h"
#include "vexa/model/units.h"
#include "vexa/paint/picking.h"
#include "vexa/scene/limits.h"
#include "vexa/ui/toolkit.h"
#include "vexa/ui/windows.h"

namespace vexa {
namespace {

constexpr double left_button = 1;
constexpr double right_button = 3;
constexpr double degrees_per_pixel = 0.5;
constexpr double zoom_per_notch = 1.25;

// Axes that are being turned, and how the turning began.
struct Drag {
    // A handle rather than a pointer, so that move can tell when the axes have been destroyed
    // during the drag.
    double axes;
    Point start;
    View view;
};

// There is one drag for all figures.
std::optional<Drag> drag;

// While it lives, the root's "CallbackObject" names an object.
class CallbackScope {
public:
    // Keeps the previous value, so that a callback run from within another gives the outer one its
    // object back.
    explicit CallbackScope(double handle) : outer_(root().get("CallbackObject")) {
        root().store("CallbackObject", handle);
    }
    // The outer object may have been destroyed by the inner callback; the property is then emptied
    // instead of naming a dead handle.
    ~CallbackScope() { root().store("CallbackObject", find(outer_.number_or(-1)) ? std::move(outer_) : Value()); }

private:
    Value outer_;
};

// Runs a callback, if the object still lives and has one.
bool run(double handle, const char* property) {
    const Object* object = find(handle);
    // The result tells close whether there was a callback to leave the decision to.
    if (!object || object->get(property).empty()) return false;
    const CallbackScope scope(handle);
    call_back(object->get(property));
    return true;
}

Point pointer_of(const Event& event) { return {event.place.left, event.place.top}; }

void track(Object& figure, const Event& event) {
    figure.store("CurrentPoint", current_point_at(figure, pointer_of(event)));
}

// The menu that the object or one above it names, else the figure's newest.
const Object* context_menu_of(const Object& target) {
    for (const Object* object = &target; object; object = object->parent()) {
        if (const Object* menu = object->named_by("UIContextMenu")) return menu;
    }
    for (const Object* child : target.figure()->children() | std::views::reverse) {
        if (child->kind == Kind::context_menu) return child;
    }
    return nullptr;
}

void press(Object& figure, const Event& event) {
    const Point place = pointer_of(event);
    Object* axes = axes_at(figure, place);
    const bool picking = axes && axes->get("Pointer").is("cross");
    // With a "cross" pointer the axes themselves are the target, whatever lies under it, and
    // neither a drag nor a context menu starts.
    const Object& target = !axes ? figure : picking ? *axes : object_at(*axes, place);
    // Copied now, since the target may be gone once "WindowButtonDownFcn" has run.
    const double handle = target.handle;
    select_figure(figure);
    track(figure, event);
    figure.store("CurrentObject", handle);
    figure.store("CurrentCharacter", event.number);
    if (axes) axes->store("CurrentPoint", figure.get("CurrentPoint"));
    if (axes && !picking && axes->axes_state.rotates && event.number == left_button) {
        drag = {axes->handle, place, view_of(*axes)};
    }
    const Object* menu = !picking && event.number == right_button ? context_menu_of(target) : nullptr;
    if (menu) toolkit().pop_up(figure.handle, menu_of(*menu), place);
    run(event.handle, "WindowButtonDownFcn");
    run(handle, "ButtonDownFcn");
}

void release(Object& figure, const Event& event) {
    drag.reset();
    track(figure, event);
    run(event.handle, "WindowButtonUpFcn");
}

void move(Object& figure, const Event& event) {
    if (Object* axes = drag ? find(drag->axes) : nullptr) {
        // Measured from the start of the drag, not from the last event, so rounding does not build
        // up and the view returns when the pointer does. A pointer 40 further in x and 20 in y
        // takes azimuth 30 and elevation 60 to 10 and 70.
        const Point turn = (pointer_of(event) - drag->start) * degrees_per_pixel;
        axes->store("View",
                    Value::row({drag->view.azimuth - turn.x, confined(drag->view.elevation + turn.y, -90, 90)}));
        axes->touch();
    }
    // Without a motion callback, "CurrentPoint" keeps its value from the last event that tracked
    // it.
    if (figure.get("WindowButtonMotionFcn").empty()) return;
    track(figure, event);
    run(event.handle, "WindowButtonMotionFcn");
}

void turn_wheel(Object& figure, const Event& event) {
    Object* axes = axes_at(figure, pointer_of(event));
    if (!axes || !axes->axes_state.zooms) return;
    // A flat view zooms about the pointer, a turned one about the middle.
    const Vec3 centre = view_of(*axes).flat() ? fractions_at(*axes, pointer_of(event)) : Vec3{0.5, 0.5, 0};
    // One notch gives 1.25 and minus one gives 0.8, so opposite notches multiply to 1.
    zoom(*axes, std::pow(zoom_per_notch, event.number), centre);
}

void type(Object& figure, const Event& event) {
    Value character = event.number;
    // Marks the number as a character code, so that the property holds text; press stores a plain
    // button number there.
    character.is_text = true;
    select_figure(figure);
    figure.store("CurrentCharacter", std::move(character));
    run(event.handle, "KeyPressFcn");
}

void place(Object& figure, const Event& event) {
    if (take_place(figure, event.place)) run(event.handle, "ResizeFcn");
}

void close(Object& figure, const Event& event) {
    // A callback takes over the closing entirely: the figure stays unless the callback destroys
    // it.
    if (!run(event.handle, "CloseRequestFcn")) destroy(figure);
}

// Unlike close, this asks no callback.
void lose(Object& figure, const Event&) { destroy(figure); }

void act(Object& object, const Event& event) {
    // Comes before the callback, which can then read the new input.
    if (object.kind == Kind::control) take_input(object, event);
    if (Object* figure = object.figure() ? find(object.figure()->handle) : nullptr) {
        select_figure(*figure);
        figure->store("CurrentObject", object.handle);
    }
    run(event.handle, "Callback");
}

// In the order of Event::Type.
constexpr void (*reactions[])(Object&, const Event&) = {press, release, move, turn_wheel, type,
                                                        place, close,   lose, act};

}  // namespace

void handle(const Event& event) {
    // The type is an index into reactions, so a new one needs its entry at the same position.
    // Events for objects that no longer exist are dropped.
    if (Object* object = find(event.handle)) reactions[static_cast<int>(event.type)](*object, event);
}

}  // namespace vexa
