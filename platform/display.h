// The graphical display.
#pragma once

namespace platform {

// Whether the environment names an X display that accepts a connection. The first answer is kept.
bool has_display();

}  // namespace platform
