// The dialog that a command property runs. The others are operations of the engine.
#pragma once

#include "vexa/model/object.h"

namespace vexa {

// Lets the user set an object's "FontName", "FontSize", "FontWeight" and "FontAngle".
void choose_font(Object& object);

}  // namespace vexa
