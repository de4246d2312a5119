// Calls every function with awkward values in each argument. Nothing may crash, hang, leak or change its arguments.
// Under little memory, nothing may end the process for a refused block or report one more than once either.

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support/address_space.h"
#include "tests/sweep/call_table.h"

namespace {

constexpr int shard_count = 4;
constexpr int seconds_for_a_call = 20;
constexpr int ended_after_error = 77;
constexpr int reported_twice = 78;
constexpr int exception_escaped = 79;

struct Sample {
    const char* label;
    Array value;
};

// The first few are ordinary, and fill the other arguments while one is awkward.
constexpr int ordinary_count = 4;

std::vector<Sample> samples() {
    const Array square = matrix({{4, 1, 0}, {1, 3, 2}, {0, 2, 5}});
    return {
        {"scalar", 2},
        {"vector", row({1, 2, 3})},
        {"matrix", square},
        {"text", TM("\4\5")},  // small codes, as they also serve as sizes
        {"empty", Array()},
        {"zero", 0.0},
        {"NaN", NaN},
        {"Inf", Inf},
        {"negative", -1.5},
        {"huge", 1e15},
        {"non-finite vector", row({NAN, 1, -INFINITY})},
        {"non-finite matrix", matrix({{1, INFINITY, 0}, {2, 1e308, 1}, {NAN, 0, -1e308}})},
        {"complex", complex_array(square, square)},
        {"sparse", sparse(square)},
        {"sparse zero", sparse(0.0)},
        {"sparse vector", sparse(complex_array(row({0, 2, 0}), row({0, 1, 0})))},
        {"sparse empty", Array(0, 1, 0, 2, std::array{3, 0}.data())},
        {"4-D", counting({2, 1, 2, 2})},
        {"wrong size", counting({5, 2})},
    };
}

// Operands of about 200 KB each, with 300 KB of room beyond them: a call that needs a second copy of one meets a
// refused block under the limit, and one whose work grows with the product of two lengths still ends in a second.
// SWEEP_SCALE scales them: at 1 they are 200 MB each with 300 MB of room, which takes about ten minutes on eight cores.
double size_scale() {
    const char* scale = std::getenv("SWEEP_SCALE");
    return scale ? std::atof(scale) : 0.001;
}

std::size_t room_under_limit() { return static_cast<std::size_t>(size_scale() * (std::size_t{300} << 20)); }

// A square sparse matrix of 40000 columns, each holding 400 entries, scaled.
Array large_sparse() {
    const double side_scale = std::sqrt(size_scale());
    const int side = static_cast<int>(40000 * side_scale), per_column = static_cast<int>(400 * side_scale);
    const int entries = side * per_column;
    Array s(0, entries, side, side);
    for (int k = 0; k < entries; ++k) {
        s.getindex()[k] = k / per_column * side + k % per_column * (side / per_column);
        s.spaddr()[k] = 1 + k % 7;
    }
    return s;
}

std::vector<Sample> large_samples() {
    const double elements = 2.5e7 * size_scale(), side = std::round(std::sqrt(elements));
    std::vector<Sample> all = samples();
    all.resize(ordinary_count);
    all.push_back({"long row", colon(1, elements)});
    all.push_back({"large square", reshape(colon(1, side * side), side, side)});
    all.push_back({"large sparse", large_sparse()});
    all.push_back({"a billion", 1e9});
    return all;
}

// The index of a sample for each value of a call.
struct Case {
    const Function* function;
    std::vector<int> samples;
    int cell_length;
};

void add_cases(const Function& function, int sample_count, int cell_length, std::vector<Case>& cases) {
    const int count = function.value_count;
    for (int others = 0; others < sample_count; ++others) {
        cases.push_back({&function, std::vector(count, others), cell_length});
        if (count == 0) return;
        if (count == 1 || (count > 2 && others >= ordinary_count)) continue;
        for (int place = 0; place < (count == 2 ? 1 : count); ++place) {
            for (int sample = 0; sample < sample_count; ++sample) {
                if (sample == others) continue;
                cases.push_back({&function, std::vector(count, others), cell_length});
                cases.back().samples[place] = sample;
            }
        }
    }
}

// Each large sample in every argument, and in the first and in the last with ordinary scalars beside it.
void add_large_cases(const Function& function, int sample_count, int cell_length, std::vector<Case>& cases) {
    const int count = function.value_count;
    for (int large = ordinary_count; large < sample_count; ++large) {
        cases.push_back({&function, std::vector(count, large), cell_length});
        for (const int place : {0, count - 1}) {
            if (count < 2) break;
            cases.push_back({&function, std::vector(count, 0), cell_length});
            cases.back().samples[place] = large;
        }
        if (count == 0) return;
    }
}

// The environment variable SWEEP narrows the table to the functions whose signatures start with its value.
std::vector<Case> cases_of_shard(int shard, int sample_count, bool under_limit) {
    const char* wanted = std::getenv("SWEEP");
    std::vector<Case> cases;
    for (std::size_t k = shard; k < call_table.size(); k += shard_count) {
        const Function& function = call_table[k];
        if (wanted && !std::string_view(function.signature).starts_with(wanted)) continue;
        for (int length = function.takes_cell ? 1 : Arguments::values_in_cell; length <= Arguments::values_in_cell;
             ++length) {
            (under_limit ? add_large_cases : add_cases)(function, sample_count, length, cases);
        }
    }
    return cases;
}

// Compares the stored parts in place, as a copy of a large sample may not fit under the limit.
bool same_bits(const Array& a, const Array& b) {
    const auto same = [&](const void* x, const void* y, std::size_t bytes) {
        return (!x && !y) || (x && y && std::memcmp(x, y, bytes * a.nnz) == 0);
    };
    return sizes(a) == sizes(b) && a.nnz == b.nnz && a.issparse() == b.issparse() && same(a.pr, b.pr, sizeof *a.pr) &&
           same(a.pi, b.pi, sizeof *a.pi) && same(a.ir, b.ir, sizeof *a.ir);
}

// Stands for the program's functions, which the solvers call: each gives the magnitudes of its first argument.
Array magnitudes(Array, Cell arguments, i_o_t, Mr<double> result, Mr<double>, Mr<double>, Mr<double>, Mr<double>,
                 Mr<double>) {
    const Array values = abs(arguments[1]);
    result = values;
    return values;
}

bool error_was_raised, sweep_is_finished, under_limit, last_error_was_refusal;
int refusals_in_call;

// Whether the calls are made under the throw bit, the shard of the table, and whether under little memory.
class Sweep : public ScratchDirectoryTest, public testing::WithParamInterface<std::tuple<bool, int, bool>> {
protected:
    ~Sweep() override { munmap(current_, sizeof *current_); }

    // Some errors end the process, so the calls are made by a child, and by another from where that one stopped.
    void run_all() {
        for (*current_ = 0; *current_ < cases_.size(); ++*current_) {
            std::fflush(nullptr);
            if (fork() == 0) run_in_child();
            int status;
            wait(&status);
            if (WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == ended_after_error)) continue;
            ADD_FAILURE() << "wait status " << status << " in " << description_of_current();
            while (*current_ + 1 < cases_.size() && cases_[*current_ + 1].function == cases_[*current_].function)
                ++*current_;
        }
    }

private:
    [[noreturn]] void run_in_child() {
        use_quiet_hooks();
        std::atexit([] {
            const bool after_error = error_was_raised && !(under_limit && last_error_was_refusal);
            sweep_is_finished ? void() : _exit(after_error ? ended_after_error : 1);
        });
        const std::vector<Sample> originals = under_limit ? large_samples() : samples();
        if (under_limit) limit_address_space(room_under_limit());
        for (; *current_ < cases_.size(); ++*current_) {
            const Case& current = cases_[*current_];
            alarm(seconds_for_a_call);
            call(current);
            if (refusals_in_call > 1) _exit(reported_twice);
            {
                const OutsideAddressSpaceLimit outside_limit;  // for the check's own blocks
                for (const int sample : current.samples) {
                    if (!same_bits(samples_[sample].value, originals[sample].value)) std::abort();
                }
            }
            if (current.function != cases_[std::min(*current_ + 1, cases_.size() - 1)].function) tidy_up_after_call();
        }
        sweep_is_finished = true;
        std::exit(0);
    }

    static void use_quiet_hooks() {
        const bool throws = std::get<0>(GetParam());
        under_limit = std::get<2>(GetParam());
        qv_default_error_flags = error_throw_bit;
        qv_set_error_handler(throws ? [](const char* message) { note_error(message), l_2414(message); } : note_error);
        qv_set_warning_handler([](const char*) {});
        qv_set_print_handler([](const char*) {});
        feval_func = magnitudes;
    }

    void call(const Case& current) const {
        OutsideAddressSpaceLimit outside_limit;
        std::vector<Array> values;
        for (const int sample : current.samples) values.push_back(samples_[sample].value);
        Arguments arguments(values, current.cell_length, &outside_limit);
        error_was_raised = false;
        refusals_in_call = 0;
        try {
            current.function->call(current.function->address, arguments);
        } catch (char*) {
        } catch (...) {
            _exit(exception_escaped);
        }
    }

    static void note_error(const char* message) {
        if (std::getenv("SWEEP_SHOW")) std::fprintf(stderr, "DEBUG error %s\n", message);
        error_was_raised = true;
        last_error_was_refusal = std::strcmp(message, "Out of memory!") == 0;
        refusals_in_call += last_error_was_refusal;
    }

    // Closing what a call left may meet a refused block too, which the throw bit throws.
    static void tidy_up_after_call() {
        try {
            figure_close(TM("all"));
            fclose(TM("all"));
        } catch (char*) {
        }
    }

    std::string description_of_current() const {
        if (*current_ == cases_.size()) return "the check for leaks";
        const Case& current = cases_[*current_];
        std::string description = current.function->signature;
        for (const int sample : current.samples) description += std::string(", ") + samples_[sample].label;
        return description + "; cells of " + std::to_string(current.cell_length);
    }

    const std::vector<Sample> samples_ = std::get<2>(GetParam()) ? large_samples() : samples();
    const std::vector<Case> cases_ = cases_of_shard(std::get<1>(GetParam()), samples_.size(), std::get<2>(GetParam()));
    std::size_t* const current_ = static_cast<std::size_t*>(
        mmap(nullptr, sizeof *current_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
};

TEST_P(Sweep, SurvivesAwkwardArguments) { run_all(); }

INSTANTIATE_TEST_SUITE_P(UnderAReturningHookAndTheThrowBit, Sweep,
                         testing::Combine(testing::Bool(), testing::Range(0, shard_count), testing::Values(false)));

// Not under a sanitizer, for the reason of limit_out_of_reach.
#ifndef SANITIZED_BUILD
INSTANTIATE_TEST_SUITE_P(UnderLittleMemory, Sweep,
                         testing::Combine(testing::Bool(), testing::Range(0, shard_count), testing::Values(true)));
#endif

}  // namespace
