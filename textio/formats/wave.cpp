// WAVE files of PCM samples behind the plain header of 44 bytes, and playing signals.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>

#include "arraxis/files.h"
#include "arraxis/manipulation.h"
#include "arraxis/sound.h"
#include "core/arrays.h"
#include "core/machine.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"
#include "platform/replacement.h"
#include "platform/sound.h"
#include "textio/files/elements.h"
#include "textio/files/fid_table.h"
#include "textio/files/streams.h"

// Reading goes through read_wave, which takes the 44 bytes of the header, checks them field by
// field and leaves the file standing at the samples for read_signal. Writing goes through
// write_wave, which checks the signal and the rate, clips a private copy and lets write_frames put
// header and samples into a replacement file that counts only once committed. Failures to write
// travel up as a message or null, and the public functions turn them into reports. soundM scales a
// signal, writes it in the same way and then plays the file.
inline namespace arraxis {
namespace {

constexpr int header_size = 44, format_chunk_size = 16, pcm_tag = 1;
constexpr double default_rate = 8000, default_playing_rate = 8192, default_bits = 16;

// A writer that cannot seek back, as in a pipe, announces at least this many bytes.
constexpr double unknown_data_size = 0x7FFFF000;

constexpr const char* no_data_chunk = "wavread: 'data' not found";
constexpr const char* could_not_write = "wavwrite: could not write file";
constexpr const char* sound_file = "tlq.wav";

// The samples -1 to 1 are spread evenly over the stored values.
struct SampleCoding {
    // With 16 bits, -1 is stored as -32768, 0 as 0 and 1 as 32767; with 8 bits they become 0, 128
    // and 255. The stored range has no exact middle, so a 16-bit 0 reads back as about 0.000015
    // and not as 0.
    int bytes;
    const char* precision;
    double lowest;
    double half_range;

    double sample(double stored) const { return (stored - lowest) / half_range - 1; }
    double stored(double sample) const { return std::round((sample + 1) * half_range) + lowest; }
};

std::optional<SampleCoding> coding_of(double bits) {
    if (bits == 8) return SampleCoding{1, "uchar", 0, 127.5};
    if (bits == 16) return SampleCoding{2, "short", -32768, 32767.5};
    return std::nullopt;
}

std::string wave_path(const M<double>& name) { return with_extension(c_text_of(name), ".wav"); }

// A little-endian file to read under an identifier, which is given back however the scope is left.
class WaveFile {
public:
    explicit WaveFile(const M<double>& name)
        : fid_(round_int(first_value(fopen(text_value(wave_path(name)), text_value("rb"), text_value("l"))))) {}
    // Two owners of one identifier would both close it.
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;
    ~WaveFile() {
        if (fid_ != no_fid) close_fid(fid_);
    }

    explicit operator bool() const { return fid_ != no_fid; }

    // A column of that many elements, or of all that there are.
    M<double> read(double count, const char* precision) const { return fread(fid_, count, text_value(precision)); }

private:
    int fid_;
};

// A little-endian file to write, which takes the place of the old one only once all of it has been written.
class WaveOutput {
public:
    explicit WaveOutput(const M<double>& name) : file_(wave_path(name)) {}

    explicit operator bool() const { return static_cast<bool>(file_); }

    // A failed write is remembered in intact_, so callers can write field after field and ask just
    // once, in commit().
    void write(std::span<const double> values, const char* precision) {
        const Encoding little_endian{precision_from_name(precision),
                                     native_machine_format != machine_format::little_endian};
        intact_ &= write_elements(values, file_.get(), little_endian) == values.size();
    }
    void write(std::initializer_list<double> values, const char* precision) {
        write({values.begin(), values.size()}, precision);
    }
    void write_id(std::string_view id) { intact_ &= std::fwrite(id.data(), 1, id.size(), file_.get()) == id.size(); }

    bool commit() { return intact_ && file_.commit(); }

private:
    platform::Replacement file_;
    bool intact_ = true;
};

// As much of the header as the file holds.
class Header {
public:
    // This read moves the file past the header, so the next one begins at the samples. A shorter
    // file leaves bytes_ shorter, which the has_ methods detect.
    explicit Header(const WaveFile& file) : bytes_(text_of(file.read(header_size, "uchar"))) {}

    bool has_id(std::size_t offset, std::string_view id) const {
        // The test of the offset comes first because compare() throws when the offset lies beyond
        // the end. An identifier that is cut short compares as unequal.
        return offset <= bytes_.size() && bytes_.compare(offset, id.size(), id) == 0;
    }
    // The last field of the format, the bits at offset 34, ends at byte 36. The accessors below
    // index bytes_ unchecked: call those up to bits() only after has_format(), and data_bytes()
    // only after has_data().
    bool has_format() const { return bytes_.size() >= 36; }
    bool has_data() const { return has_id(36, "data") && bytes_.size() == header_size; }

    double format_tag() const { return field(20, prec_uint16); }
    double channels() const { return field(22, prec_uint16); }
    double rate() const { return field(24, prec_uint32); }
    double bits() const { return field(34, prec_uint16); }
    double data_bytes() const { return field(40, prec_uint32); }

private:
    double field(int offset, precision_code precision) const {
        return decode_element(&bytes_[offset], {precision, native_machine_format != machine_format::little_endian});
    }

    std::string bytes_;
};

// The whole sample instants that the header announces and the file holds.
M<double> read_signal(const WaveFile& file, const Header& header, const SampleCoding& coding) {
    const int channels = static_cast<int>(header.channels());
    // Counted in double, since the 32-bit size can exceed an int. Ten bytes of 16-bit stereo
    // announce floor(10 / 2 / 2) = 2 instants, and the last two bytes are left unread. The
    // channels must not be 0.
    const double announced = std::floor(header.data_bytes() / coding.bytes / channels);
    const M<double> stored = file.read(announced * channels, coding.precision);
    if (failed(stored)) return x_M;
    // The integer division drops an instant of which only some channels are there.
    const int instants = stored.size() / channels;
    if (instants < announced && header.data_bytes() < unknown_data_size) warning("wavread: file ended prematurely");

    const M<double> y = make_array({instants, channels});
    // The file holds the channels interleaved, the matrix holds one column for each. With 3 stereo
    // instants, k = 3 goes to 3 / 2 + 3 % 2 * 3 = 4, the second row of the second column.
    for (int k = 0; k < y.size(); ++k) y.pr[k / channels + k % channels * instants] = coding.sample(stored.pr[k]);
    return y;
}

// Gives the signal. The rate and the bits are assigned as soon as they are known.
M<double> read_wave(const M<double>& name, Mr<double> rate, Mr<double> bits) {
    return unwinding_refusals([&] {
        const WaveFile file(name);
        if (!file) return fail("wavrwad: could not read file");
        const Header header(file);
        for (const auto& [offset, id] : {std::pair{0, "RIFF"}, {8, "WAVE"}, {12, "fmt "}}) {
            if (!header.has_id(offset, id)) return fail("wavread: '%s' not found", id);
        }
        if (!header.has_format()) return fail(no_data_chunk);
        // These stay assigned when a later check fails: a 24-bit file is refused below, but its
        // rate and its 24 bits have reached the caller.
        rate = header.rate();
        bits = header.bits();

        if (header.format_tag() != pcm_tag) return fail("wavread: only PCM data is supported");
        const std::optional<SampleCoding> coding = coding_of(header.bits());
        if (!coding) return fail("wavread: number of bits per sample must be 8 or 16");
        // read_signal divides by the number of channels, so 0 has to be refused here.
        if (!header.has_data() || header.channels() == 0) return fail(no_data_chunk);
        return read_signal(file, header, *coding);
    });
}

// A private copy of the real parts within -1 to 1, with 0 for NaN, and a column for each instant.
M<double> clipped_frames(const M<double>& y) {
    M<double> frames;
    // A row is one channel and already has a column for each instant. Any other matrix has its
    // channels in columns, and transposing it brings the samples of an instant together in memory,
    // which is the order of the file.
    frames.deepcopy(0, 0, y.rows() == 1 ? y : transpose(y));
    bool clipped = false;
    for (double& sample : real_parts(frames)) {
        // NaN compares false here, so it becomes silence without a warning, while an infinity is
        // clipped with one.
        clipped |= std::fabs(sample) > 1;
        sample = std::isnan(sample) ? 0 : std::clamp(sample, -1.0, 1.0);
    }
    if (clipped) warning("wavwrite: some values were outside the [-1,1] range");
    return frames;
}

// The frames are overwritten with their stored values, const or not, so the caller must hand over
// a copy of its own.
bool write_frames(const M<double>& frames, double rate, const SampleCoding& coding, const M<double>& name) {
    const double channels = frames.rows(), block_align = channels * coding.bytes;
    // The RIFF size leaves out the first 8 bytes of the file. For 100 instants of 16-bit stereo,
    // block_align is 4, data_bytes 400 and riff_size 436. The sums are in double, so a size too
    // large for the 32-bit field is noticed and not wrapped.
    const double data_bytes = block_align * frames.cols(), riff_size = header_size - 8 + data_bytes;
    if (riff_size > UINT32_MAX) return false;
    WaveOutput file(name);
    if (!file) return false;

    // The order and the widths of these writes make up the header of 44 bytes that Header reads
    // back by offset.
    file.write_id("RIFF");
    file.write({riff_size}, "ulong");
    file.write_id("WAVEfmt ");
    file.write({format_chunk_size}, "ulong");
    file.write({pcm_tag, channels}, "ushort");
    file.write({rate, rate * block_align}, "ulong");
    file.write({block_align, 8.0 * coding.bytes}, "ushort");
    file.write_id("data");
    file.write({data_bytes}, "ulong");
    for (double& sample : real_parts(frames)) sample = coding.stored(sample);
    file.write(real_parts(frames), coding.precision);
    // Data of odd length, such as three 8-bit mono samples, is followed by a byte that data_bytes
    // does not count.
    if (std::fmod(data_bytes, 2) != 0) file.write({0}, "uchar");
    return file.commit();
}

// Gives the message of a failure, or null.
const char* write_wave(const M<double>& y, double rate, double bits, const M<double>& name) {
    // A 1-by-2 matrix is therefore two instants of mono, not one of stereo.
    const int channels = y.rows() == 1 ? 1 : y.cols();
    if (y.size() == 0 || y.getndims() > 2 || channels > 2) return "wavwrite: this is not mono or stereo";
    const M<double> frames = clipped_frames(y);
    const std::optional<SampleCoding> coding = coding_of(round_int(bits));
    if (!coding) return "wavwrite: number of bits per sample must be 8 or 16";
    rate = std::trunc(rate);
    // Written as a negation so that a NaN rate is refused too. The product is the number of bytes
    // per second, which has to fit its 32-bit field; a rate of 0.5 has been truncated to 0 and
    // fails as well.
    if (!(rate >= 1 && rate * channels * coding->bytes <= UINT32_MAX)) return "wavwrite: sample rate out of range";
    return write_frames(frames, rate, *coding, name) ? nullptr : could_not_write;
}

// The real parts, spread so that the finite ones just fill the range; silence when those are all the same.
M<double> at_full_scale(const M<double>& y) {
    M<double> scaled;
    scaled.deepcopy(0, 0, y);
    // Without a finite sample, low stays above high, and the result is silence.
    double low = ieee_inf, high = -ieee_inf;
    for (const double sample : real_parts(scaled)) {
        if (!std::isfinite(sample)) continue;
        low = std::min(low, sample);
        high = std::max(high, sample);
    }
    constexpr double peak = 1 - machine_eps;
    // std::midpoint(high, -low) is half of high - low without the overflow that the difference
    // could have. Samples 2, 4 and 6 give a centre of 4 and a half range of 2, hence -peak, 0 and
    // peak.
    const double centre = std::midpoint(low, high), half_range = std::midpoint(high, -low);
    for (double& sample : real_parts(scaled)) {
        // An infinity ends at plus or minus peak. NaN passes through the clamp and is turned into
        // 0 later, by clipped_frames.
        sample = low < high ? peak * std::clamp((sample - centre) / half_range, -1.0, 1.0) : 0;
    }
    return scaled;
}

}  // namespace

M<double> wavread(M<double> file, i_o_t, Mr<double> y, Mr<double> rate, Mr<double> bits) {
    const M<double> signal = read_wave(file, rate, bits);
    // On failure y keeps its old value.
    if (!failed(signal)) y = signal;
    return x_M;
}

M<double> wavread(const M<double>& file) { return read_wave(file, l_M, l_M); }
M<double> wavread(const M<double>& file, i_o_t, Mr<double> y, Mr<double> rate) {
    return wavread(file, i_o, y, rate, l_M);
}

M<double> wavwrite(M<double> y, M<double> rate, M<double> bits, M<double> file) {
    return unwinding_refusals([&] {
        const char* failure =
            write_wave(y, first_value_or(rate, default_rate), first_value_or(bits, default_bits), file);
        return failure ? fail(failure) : x_M;
    });
}

M<double> wavwrite(M<double> y, M<double> file) { return wavwrite(y, default_rate, file); }
M<double> wavwrite(M<double> y, M<double> rate, M<double> file) { return wavwrite(y, rate, default_bits, file); }

M<double> soundM(M<double> y, M<double> rate) {
    if (y.size() == 0) return x_M;
    // Each call replaces the same file, and it is complete before playing starts, as write_wave
    // returns null only after the commit.
    const char* failure =
        write_wave(at_full_scale(y), first_value_or(rate, default_playing_rate), default_bits, text_value(sound_file));
    if (failure) return fail(failure);
    platform::play_sound(sound_file);
    return x_M;
}

M<double> soundM(M<double> y) { return soundM(y, default_playing_rate); }

}  // namespace arraxis
