// The reductions, running operations and differences of the lines of full data.
#include "arith/engine/line_kernels.h"

#include <functional>
#include <numeric>

#include "arith/engine/elements.h"
#include "arith/engine/processor.h"
#include "core/machine.h"

// Computes one value for each line of an array, or a line of values, and writes them where the
// LineJob points; the caller has sized those arrays. A null in.im marks real data. Sums,
// differences, derivatives and unwrapping treat the imaginary parts as a second set of real data,
// whereas products, extremes, medians and the nonzero counts need both parts of an element
// together. Reductions other than the median, and the running operations, hand fold_lines an
// initial state, a step for each element and a finish for each line; the rest index the data
// themselves.
inline namespace arraxis {
namespace {

// A complex number that costs nothing to leave uninitialised, as the states of fold_lines are.
struct Split {
    double re, im;
};

// Takes no care of infinite parts.
Split plain_product(Split p, Split x) { return {p.re * x.re - p.im * x.im, p.im * x.re + p.re * x.im}; }

// The position is a line's number for a reduction and an element's own position for a running
// product.
void store(Parts parts, int position, Split z) {
    parts.re[position] = z.re;
    parts.im[position] = z.im;
}

// Calls work(in, out) for the real parts, and again for the imaginary parts if there are any.
template <class Work>
void for_each_part(const LineJob& job, Work work) {
    work(job.in.re, job.out.re);
    if (job.in.im) work(job.in.im, job.out.im);
}

// Calls work(in, out) for every line of each part; the result has the shape of the operand.
template <class Work>
void for_each_line(const LineJob& job, Work work) {
    for_each_part(job, [&](double* in, double* out) {
        for (int line = 0; line < job.lines.count(); ++line) work(job.lines.of(in, line), job.lines.of(out, line));
    });
}

// The total lives in the state of the fold and reaches memory once a line, in finish.
template <class Combine>
void reduce(const Lines& lines, const double* in, double* out, double initial, Combine combine) {
    run_widened([&] {
        fold_lines(
            lines, initial, [=](double& total, int position, int) { total = combine(total, in[position]); },
            [=](double total, int line) { out[line] = total; });
    });
}

// Each partial result goes to the position of the element just taken in, so 1, 2, 3 under addition
// gives 1, 3, 6 and finish has nothing left to do.
template <class Combine>
void accumulate(const Lines& lines, const double* in, double* out, double initial, Combine combine) {
    const auto step = [=](double& total, int position, int) { out[position] = total = combine(total, in[position]); };
    fold_lines(lines, initial, step, [](double, int) {});
}

// Gives 1 for the lines that have at least so many elements other than zero. Counting spares a branch on each element.
void have_nonzeros(const LineJob& job, int least) {
    const double* re = job.in.re;
    // Real data reads its real part twice, which spares the step a test for a missing imaginary
    // part: doubling a modulus never changes whether it is zero.
    const double* im = job.in.im ? job.in.im : re;
    const auto step = [=](int& nonzeros, int position, int) {
        nonzeros += std::fabs(re[position]) + std::fabs(im[position]) != 0;
    };
    const auto finish = [&](int nonzeros, int line) { job.out.re[line] = nonzeros >= least; };
    run_widened([&] { fold_lines(job.lines, 0, step, finish); });
}

// Gives the first element of each line that no other beats. NaN loses against any number.
template <class Read, class Beats>
void select_extremes(const LineJob& job, Read read, Beats beats) {
    struct Leader {
        decltype(read(0)) value;
        int place;
    };
    // The first element leads unconditionally, so the initial Leader is never compared. A later
    // one must beat the leader, which keeps the earliest of equals: for the maximum of 3, NaN, 5,
    // 5 the place ends as 2, reported as position 3.
    const auto step = [=](Leader& leader, int position, int k) {
        const auto value = read(position);
        if (k == 0 || beats(value, leader.value)) leader = {value, k};
    };
    fold_lines(job.lines, Leader{}, step, [&](const Leader& leader, int line) {
        job.out.re[line] = job.lines.of(job.in.re, line)[leader.place];
        if (job.in.im) job.out.im[line] = job.lines.of(job.in.im, line)[leader.place];
        if (job.positions) job.positions[line] = leader.place + 1;
    });
}

bool has_nan(double x) { return std::isnan(x); }
bool has_nan(Split z) { return std::isnan(z.re) || std::isnan(z.im); }
bool is_below(double x, double y) { return x < y; }
bool is_below(Split a, Split b) { return cplx_abs_less(&a.re, &a.im, &b.re, &b.im); }

template <bool largest>
void extremes_of_lines(const LineJob& job) {
    const auto beats = [](auto challenger, auto leader) {
        if (largest ? is_below(leader, challenger) : is_below(challenger, leader)) return true;
        // A leading NaN gives way to the first number after it. A real line of nothing but NaN
        // keeps its first element, at position 1.
        return has_nan(leader) && !has_nan(challenger);
    };
    const Parts in = job.in;
    if (!in.im)
        return select_extremes(
            job, [=](int position) { return in.re[position]; }, beats);
    select_extremes(
        job,
        [=](int position) {
            return Split{in.re[position], in.im[position]};
        },
        beats);
}

// A complex number with the keys by which it is sorted.
struct Polar {
    // Phase decides only between equal moduli, so 1 comes before i. NaN keys would break the
    // strict ordering that std::nth_element needs; complex_median returns before it sorts any.
    bool operator<(const Polar& other) const {
        return modulus != other.modulus ? modulus < other.modulus : phase < other.phase;
    }

    Complex value;
    double modulus;
    double phase;
};

// The middle two of the values in sorted order; the middle one twice when their number is odd.
template <class Value>
std::pair<Value, Value> middle_pair(std::vector<Value>& values) {
    // Needs at least one value, and reorders the vector. After nth_element, nothing before upper
    // exceeds it, so the lower middle is the largest of that front part: 4, 1, 3, 2 gives the pair
    // 2 and 3.
    const auto upper = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), upper, values.end());
    return {values.size() % 2 == 1 ? *upper : *std::max_element(values.begin(), upper), *upper};
}

// The vector is scratch space: the line itself stays unsorted, and clearing keeps the capacity for
// the next line. One NaN settles the result at once.
double real_median(Line line, std::vector<double>& values) {
    values.clear();
    for (int k = 0; k < line.length; ++k) {
        if (std::isnan(line[k])) return ieee_nan;
        values.push_back(line[k]);
    }
    const auto [lower, upper] = middle_pair(values);
    return std::midpoint(lower, upper);
}

// The middle two are chosen by modulus and phase, then averaged part by part: 3, i, -2, 1 sorts as
// 1, i, -2, 3 and gives -1 + 0.5i.
Split complex_median(Line re, Line im, std::vector<Polar>& values) {
    values.clear();
    for (int k = 0; k < re.length; ++k) {
        const Complex z(re[k], im[k]);
        if (element::is_nan(z)) return {ieee_nan, ieee_nan};
        values.push_back({z, modulus(z), element::phase(z)});
    }
    const auto [lower, upper] = middle_pair(values);
    return {std::midpoint(lower.value.real(), upper.value.real()),
            std::midpoint(lower.value.imag(), upper.value.imag())};
}

double slope(const double* x, Line y, int from, int to) { return (y[to] - y[from]) / (x[to] - x[from]); }

}  // namespace

void all_of_lines(const LineJob& job) { have_nonzeros(job, job.lines.length); }
void any_of_lines(const LineJob& job) { have_nonzeros(job, 1); }
void max_of_lines(const LineJob& job) { extremes_of_lines<true>(job); }
void min_of_lines(const LineJob& job) { extremes_of_lines<false>(job); }

void sum_of_lines(const LineJob& job) {
    for_each_part(job, [&](const double* in, double* out) { reduce(job.lines, in, out, 0, std::plus()); });
}

void running_sums(const LineJob& job) {
    for_each_part(job, [&](const double* in, double* out) { accumulate(job.lines, in, out, 0, std::plus()); });
}

void product_of_lines(const LineJob& job) {
    const Parts in = job.in;
    // Real data needs no complex arithmetic, and there is no imaginary array to read.
    if (!in.im) return reduce(job.lines, in.re, job.out.re, 1, std::multiplies());
    const auto step = [=](Split& p, int position, int) { p = plain_product(p, {in.re[position], in.im[position]}); };
    fold_lines(job.lines, Split{1, 0}, step, [&](Split p, int line) { store(job.out, line, p); });
}

void running_products(const LineJob& job) {
    const Parts in = job.in;
    if (!in.im) return accumulate(job.lines, in.re, job.out.re, 1, std::multiplies());
    const auto step = [&](Split& p, int position, int) {
        p = plain_product(p, {in.re[position], in.im[position]});
        store(job.out, position, p);
    };
    fold_lines(job.lines, Split{1, 0}, step, [](Split, int) {});
}

void median_of_lines(const LineJob& job) {
    // Both vectors outlive the loop so that their storage is reused from line to line.
    std::vector<double> reals;
    std::vector<Polar> polars;
    for (int line = 0; line < job.lines.count(); ++line) {
        const Line re = job.lines.of(job.in.re, line);
        if (job.in.im) {
            store(job.out, line, complex_median(re, job.lines.of(job.in.im, line), polars));
        } else {
            job.out.re[line] = real_median(re, reals);
        }
    }
}

void unwrapped_lines(const LineJob& job) {
    for_each_line(job, [&](Line in, Line out) {
        for (int k = 0; k < in.length; ++k) qv_unwrap(&in[k], in.stride, &out[k], k, job.parameters[0]);
    });
}

void first_derivatives(const LineJob& job) {
    for_each_line(job, [&](Line y, Line out) {
        const int last = y.length - 1;
        for (int k = 0; k <= last; ++k) {
            // Clamping the neighbours makes the slope centred inside the line and one-sided at its
            // ends: 1, 4, 9 at 1, 2, 3 gives 3, 4, 5. A single point would divide 0 by 0, hence
            // the separate case.
            out[k] = last == 0 ? 0 : slope(job.parameters, y, std::max(k - 1, 0), std::min(k + 1, last));
        }
    });
}

// Each end of a line repeats its neighbour.
void halved_second_derivatives(const LineJob& job) {
    const double* x = job.parameters;
    for_each_line(job, [&](Line y, Line out) {
        const int last = y.length - 1;
        // The difference of the two slopes is divided by the whole span, not half of it, which
        // gives half the second derivative: 1, 4, 9 at 1, 2, 3 gives (5 - 3) / 2 = 1.
        for (int k = 1; k < last; ++k) out[k] = (slope(x, y, k, k + 1) - slope(x, y, k - 1, k)) / (x[k + 1] - x[k - 1]);
        // The ends are copied after the loop has filled their neighbours. Lines of one or two
        // points have no interior and give zeros.
        out[0] = last < 2 ? 0 : out[1];
        out[last] = last < 2 ? 0 : out[last - 1];
    });
}

void neighbour_differences(const LineJob& job) {
    const int stride = job.lines.stride;
    // Lines of a block lie interleaved, so one flat loop serves them all. With stride 2 and length
    // 3, a block of 6 elements gives 4 differences, each between elements 2 apart; in then moves
    // on by 6 and out by 4.
    const int differences = stride * (job.lines.length - 1);
    for_each_part(job, [&](const double* in, double* out) {
        for (int block = 0; block < job.lines.outer; ++block, in += differences + stride, out += differences) {
            for (int k = 0; k < differences; ++k) out[k] = in[k + stride] - in[k];
        }
    });
}

}  // namespace arraxis
