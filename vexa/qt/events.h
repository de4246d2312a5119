// The queue in which the user's actions wait for the engine.
#pragma once

#include <optional>

#include "vexa/ui/widgets.h"

namespace vexa::qt {

// Of several motions or placings in a row only the last is kept.
void post(Event event);
std::optional<Event> next_event(bool wait);

}  // namespace vexa::qt
