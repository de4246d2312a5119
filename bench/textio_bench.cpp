// Formatted text, binary files and MAT-files, beside the C library.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "arraxis.h"
#include "bench/harness.h"

namespace {

constexpr int printed_count = 100'000;
// 80 MB of doubles; the square matrix of saved_order takes 50 MB.
constexpr int stored_count = 10'000'000;
constexpr int saved_order = 2500;

// A file that lasts for one row.
struct TemporaryFile {
    // Also runs when the row never created the file: remove() then returns false and does not
    // throw.
    ~TemporaryFile() { std::filesystem::remove(path); }

    // The random number keeps runs at the same time off each other's files. path must stay
    // declared before name, since members are initialised in that order and name is made from
    // path.
    const std::string path =
        std::filesystem::temp_directory_path() / ("arraxis-" + std::to_string(std::random_device()()) + ".dat");
    const M<double> name = TM(path.c_str());
};

std::string snprintf_loop(const M<double>& x) {
    std::string text;
    char field[32];
    // snprintf returns the length it wrote, which tells append how much of field to take; both
    // arguments are evaluated before append reads the buffer. %g prints six significant digits, so
    // a field stays well under 32 characters. Elements count from 1.
    for (int k = 1; k <= x.size(); ++k) text.append(field, std::snprintf(field, sizeof field, "%g\n", x[k]));
    return text;
}

std::vector<double> strtod_loop(const std::string& text) {
    std::vector<double> values;
    char* end = nullptr;
    for (const char* next = text.c_str();; next = end) {
        const double value = std::strtod(next, &end);
        // strtod skips the newline before each number, so the next search can begin right where
        // the last ended. If it converts nothing, it sets end to its start, which ends the loop at
        // the end of the text.
        if (end == next) return values;
        values.push_back(value);
    }
}

void write_raw(const TemporaryFile& file, const M<double>& x) {
    std::FILE* stream = std::fopen(file.path.c_str(), "wb");
    bench::keep(std::fwrite(x.addr(), sizeof(double), x.size(), stream));
    std::fclose(stream);
}

// What a save must do so that a failure leaves the old file: write a temporary beside it, make it durable, rename it.
void replace_raw(const TemporaryFile& file, const M<double>& x) {
    const std::string temporary = file.path + ".new";
    std::FILE* stream = std::fopen(temporary.c_str(), "wb");
    bench::keep(std::fwrite(x.addr(), sizeof(double), x.size(), stream));
    // fsync only covers what the kernel already has, so the buffer of stdio must be flushed first.
    // The rename comes last, so the old name never points to a partly written file.
    std::fflush(stream);
    fsync(fileno(stream));
    std::fclose(stream);
    std::rename(temporary.c_str(), file.path.c_str());
}

void read_raw(const TemporaryFile& file, std::vector<double>& values) {
    std::FILE* stream = std::fopen(file.path.c_str(), "rb");
    // The size of values decides how much is read, so the caller must size it beforehand.
    bench::keep(std::fread(values.data(), sizeof(double), values.size(), stream));
    std::fclose(stream);
}

bench::Measurement print_numbers() {
    const M<double> x = randn(printed_count, 1);
    // The doubled backslash hands the library a backslash and an n, leaving the escape to its
    // sprintf, while snprintf_loop() has a real newline in its format.
    return bench::race([&] { bench::keep(sprintf(TM("%g\\n"), x)); }, [&] { bench::keep(snprintf_loop(x)); });
}

bench::Measurement scan_numbers() {
    const std::string text = snprintf_loop(randn(printed_count, 1));
    const M<double> s = TM(text.c_str());
    return bench::race([&] { bench::keep(sscanf(s, TM("%g"))); }, [&] { bench::keep(strtod_loop(text)); });
}

bench::Measurement write_doubles() {
    const TemporaryFile file;
    const M<double> x = randM(stored_count, 1);
    const auto ours = [&] {
        // Opening and closing are inside the measured work, as they are in write_raw().
        const M<double> fid = fopen(file.name, TM("w"));
        fwrite(fid, x, TM("double"));
        fclose(fid);
    };
    return bench::race(ours, [&] { write_raw(file, x); });
}

bench::Measurement read_doubles() {
    const TemporaryFile file;
    // Written by plain stdio, so the row measures reading alone and both sides read the same
    // bytes.
    write_raw(file, randM(stored_count, 1));
    std::vector<double> values(stored_count);
    const auto ours = [&] {
        const M<double> fid = fopen(file.name);
        bench::keep(fread(fid, TM("double")));
        fclose(fid);
    };
    return bench::race(ours, [&] { read_raw(file, values); });
}

bench::Measurement save_matrix() {
    const TemporaryFile file;
    M<double> x = randM(saved_order);
    return bench::race([&] { save(file.name, &x); }, [&] { replace_raw(file, x); });
}

bench::Measurement load_matrix() {
    const TemporaryFile file;
    M<double> x = randM(saved_order);
    save(file.name, &x);
    std::vector<double> values(x.size());
    // The raw side reads as many bytes as the array holds from the start of the same saved file,
    // without interpreting them.
    return bench::race([&] { load(file.name, &x); }, [&] { read_raw(file, values); });
}

// Runs before the other rows, which leave freed blocks that load would take without the memory rising.
bench::Measurement load_peak() {
    const TemporaryFile file;
    // loaded is separate from x, which stays alive, so load() has to find room for a whole new
    // array rather than reuse that of x.
    M<double> x = randM(saved_order), loaded;
    save(file.name, &x);
    return {bench::peak_bytes([&] { load(file.name, &loaded); }), 1.0 * sizeof(double) * x.size(), bench::Unit::bytes};
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv,
                      {
                          {"load of 2500 x 2500, peak memory", "the array", 1.2, load_peak},
                          {"load of 2500 x 2500", "raw stdio", 1.5, load_matrix},
                          {"save of 2500 x 2500", "raw stdio, fsync, rename", 1.5, save_matrix},
                          {"sprintf('%g\\n') of 1e5 values", "snprintf loop", 1.5, print_numbers},
                          {"sscanf of 1e5 values", "strtod loop", 3, scan_numbers},
                          {"fwrite of 1e7 doubles", "raw stdio", 1.5, write_doubles},
                          {"fread of 1e7 doubles", "raw stdio", 1.5, read_doubles},
                      });
}
