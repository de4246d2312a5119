// The operations during which the user's actions take effect.
#include <chrono>
#include <utility>

#include "vexa/failure.h"
#include "vexa/model/object.h"
#include "vexa/ui/events.h"
#include "vexa/ui/toolkit.h"
#include "vexa/ui/windows.h"
#include "vexa/vexa.h"

using namespace vexa;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int no_press = -1;
// A poll finds a press that was handled just before it, but not one of long ago.
constexpr std::chrono::seconds press_lifetime(1);

int last_press = no_press;
Clock::time_point last_press_time;

bool handle_next_event(bool wait) {
    const std::optional<Event> event = has_windows() ? toolkit().next_event(wait) : std::nullopt;
    if (!event) return false;
    handle(*event);
    if (event->type == Event::Type::press || event->type == Event::Type::key) {
        last_press = event->type == Event::Type::key;
        last_press_time = Clock::now();
    }
    return true;
}

// Handles the events that are due, until there are no more or the condition holds, and shows the outcome.
template <class Condition>
void catch_up(const Condition& done) {
    while (!done() && handle_next_event(false)) {
    }
    update_windows();
}

// Also ends when no window is left through which the user could end it.
template <class Condition>
void wait_until(const Condition& done) {
    for (catch_up(done); !done() && has_windows(); catch_up(done)) handle_next_event(true);
}

bool never() { return false; }
bool pressed() { return last_press != no_press; }

// A test that holds once the object is dead, even if another figure has taken its number.
auto death_of(const Object& object) {
    return [handle = object.handle, serial = object.serial] { return !find(handle) || find(handle)->serial != serial; };
}

}  // namespace

void vexa_show() {
    attempt([] { catch_up(never); });
}

int vexa_button_press(int poll) {
    if (!poll || Clock::now() - last_press_time > press_lifetime) last_press = no_press;
    attempt([&] {
        if (poll || !current_figure()) return catch_up(pressed);
        wait_until([closed = death_of(*current_figure())] { return pressed() || closed(); });
    });
    return std::exchange(last_press, no_press);
}

void vexa_wait_for(double handle) {
    if (const Object* object = find(handle)) attempt([&] { wait_until(death_of(*object)); });
}

void vexa_wait() {
    const Object* figure = current_figure();
    if (!figure) return;
    const auto closed = death_of(*figure);
    const unsigned resumptions = figure->resumptions;
    attempt([&] { wait_until([&] { return closed() || figure->resumptions != resumptions; }); });
}

void vexa_resume() {
    if (current_figure()) ++current_figure()->resumptions;
}

void vexa_wait_all_closed() {
    attempt([] { wait_until(never); });
}
