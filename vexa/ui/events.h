// What the user's actions do to the objects, and the callbacks that they run.
#pragma once

#include "vexa/ui/widgets.h"

namespace vexa {

void handle(const Event& event);

}  // namespace vexa
