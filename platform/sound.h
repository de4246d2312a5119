// Playing sounds.
#pragma once

namespace platform {

// Starts paplay, or else aplay, on a WAVE file and returns at once; a sound that is still playing stops. Without a
// player or a sound device nothing happens.
void play_sound(const char* path);

}  // namespace platform
