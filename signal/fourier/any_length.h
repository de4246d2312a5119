// The Fourier transform of any length. This is the library's one door to FFTW.
#pragma once

#include <memory>

#include "core/scratch.h"
#include "signal/fourier/fft842.h"

struct fftw_plan_s;

inline namespace arraxis {

// A plan for columns of one length, with the work space to run it. Different objects may be used at the same time. The
// plans are kept for reuse, so that making one for a length met before costs little.
class AnyLengthFft {
public:
    // For real columns the transform is always the forward one.
    static AnyLengthFft for_real(int length) { return {length, false, Direction::forward}; }
    static AnyLengthFft for_complex(int length, Direction direction) { return {length, true, direction}; }

    // Writes into re and im the unscaled transform of a column cut or padded with zeros to the length: `kept` elements
    // at from_re and, for a complex plan, at from_im. Of a real column only the frequencies from 0 to length / 2 are
    // written.
    void transform(const double* from_re, const double* from_im, int kept, double* re, double* im) const;

private:
    AnyLengthFft(int length, bool complex, Direction direction);

    int length_;
    bool complex_;
    int frequencies_;
    std::size_t input_size_;
    scratch_buffer_t<double> work_;  // FFTW's input and then its output, in one block
    double* input_;
    double* output_;
    std::shared_ptr<fftw_plan_s> plan_;
};

}  // namespace arraxis
