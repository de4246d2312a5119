// What the benchmark programs share: timing, memory peaks and the printing of rows.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

namespace bench {

using Work = std::function<void()>;

enum class Unit { seconds, bytes };

struct Measurement {
    double ours;
    double theirs;
    Unit unit = Unit::seconds;
};

struct Row {
    const char* name;
    const char* peer;
    double target;  // the largest acceptable ratio of ours to theirs
    std::function<Measurement()> measure;
};

constexpr double no_target = 0;

// The best time of one call, out of several batches of calls.
double seconds(const Work& work);

// The best times of both, whose batches alternate so that a disturbance meets them alike.
Measurement race(const Work& ours, const Work& theirs);

// The best time of a statement in Debian's Python. Neither text may hold a single quote.
double python_seconds(const std::string& setup, const std::string& statement);

// How far the resident memory rises above its present level during the work, which runs in a child process.
double peak_bytes(const Work& work);

// The peer of a row that the library serves by a step for small operands, which gives the BLAS's bits where the BLAS
// runs OpenBLAS's Haswell kernels: the peer's name, with a note where the step hands over to other kernels.
std::string small_step_peer(const std::string& peer);

// Keeps the compiler from dropping the computation of a value.
template <class T>
void keep(const T& value) {
    asm volatile("" : : "r"(&value) : "memory");
}

// Measures and prints the rows whose name contains the program's argument, if there is one.
int run(int argc, char** argv, std::initializer_list<Row> rows);

}  // namespace bench
