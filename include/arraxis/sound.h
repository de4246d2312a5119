// WAVE files and sound. A signal has a column for each channel; ".wav" is appended to a name without a dot.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Reads 8-bit or 16-bit PCM samples, scaled to the range -1 to 1, their rate and their number of bits.
M<double> wavread(const M<double>& file);
M<double> wavread(const M<double>& file, i_o_t, Mr<double> y, Mr<double> rate);
M<double> wavread(M<double> file, i_o_t, Mr<double> y, Mr<double> rate, Mr<double> bits);

// Writes a mono or stereo signal, clipped to the range -1 to 1; the rate is 8000 and the bits are 16 unless given.
M<double> wavwrite(M<double> y, M<double> file);
M<double> wavwrite(M<double> y, M<double> rate, M<double> file);
M<double> wavwrite(M<double> y, M<double> rate, M<double> bits, M<double> file);

// Starts playing the signal at full scale (rate 8192 unless given), from the file "tlq.wav" in the current directory.
M<double> soundM(M<double> y);
M<double> soundM(M<double> y, M<double> rate);

}  // namespace arraxis
#pragma GCC visibility pop
