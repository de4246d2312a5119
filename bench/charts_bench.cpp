// How the work of the charts that compute something grows with their size.
#include "arraxis.h"
#include "bench/harness.h"

namespace {

// Both sides bin the same values, so only the number of bins differs. Scanning all bins for each
// value would show up as a ratio towards 100.
bench::Measurement many_bins() {
    const M<double> y = randM(1e6, 1);
    M<double> counts, centres;
    return bench::race([&] { hist(y, 1000, i_o, counts, centres); }, [&] { hist(y, 10, i_o, counts, centres); });
}

bench::Measurement large_contour() {
    // 316 squared is 99856, so the small grid has about a tenth of the points.
    const M<double> large = peaks(1000), small = peaks(316);
    const auto times = bench::race([&] { bench::keep(contour(large)); }, [&] { bench::keep(contour(small)); });
    figure_close();
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv,
                      {
                          {"hist of 1e6 values, 1000 bins", "10 bins", 4, many_bins},
                          {"contour of 1000 x 1000", "316 x 316", 15, large_contour},
                      });
}
