// Splines, tables, the triangulation and scattered data.
#include <armadillo>

#include "arraxis.h"
#include "bench/harness.h"

namespace {

// The number of points on the smaller side of the memory rows; the larger side takes ten times as
// many.
constexpr int large = 100000;

using WorkOf = bench::Work (*)(int points);

bench::Work delaunay_of(int points) {
    // The captures draw the points when the work is made, so the timed call holds the
    // triangulation alone.
    return [x = randM(points, 1), y = randM(points, 1)] { bench::keep(delaunay(x, y)); };
}

bench::Work spline_of(int points) {
    // The running sum makes x ascend, and the 0.1 keeps neighbours apart where a random step is
    // close to zero.
    return [x = cumsum(randM(points, 1) + 0.1), y = randM(points, 1)] { bench::keep(spline(x, y)); };
}

bench::Work griddata_of(int points) {
    // There are as many queries as data points, so both grow together.
    return [x = randM(points, 1), y = randM(points, 1), z = randM(points, 1), xi = randM(points, 1),
            yi = randM(points, 1)] { bench::keep(griddata(x, y, z, xi, yi)); };
}

// An n log n method stays below the targets: from 1e4 to 1e5 points the ratio is 10 * 5 / 4 =
// 12.5.
bench::Measurement tenfold(WorkOf work_of, int points) { return bench::race(work_of(points), work_of(points / 10)); }

bench::Measurement tenfold_memory(WorkOf work_of) {
    // Each peak comes from a child process of its own, so the larger run does not raise the level
    // of the smaller.
    return {bench::peak_bytes(work_of(10 * large)), bench::peak_bytes(work_of(large)), bench::Unit::bytes};
}

bench::Measurement delaunay_beside_scipy() {
    // Python runs in another process, so the batches cannot alternate. The count in the setup text
    // must be kept equal to large by hand.
    return {bench::seconds(delaunay_of(large)),
            bench::python_seconds("import numpy, scipy.spatial; p = numpy.random.rand(100000, 2)",
                                  "scipy.spatial.Delaunay(p)")};
}

bench::Measurement unsorted_queries() {
    // The queries are in random order, so a search cannot simply move on from the previous
    // interval.
    const M<double> x = linspace(0, 1, large), y = randM(large, 1), xi = randM(10 * large, 1);
    const arma::vec peer_x(x.addr(), large), peer_y(y.addr(), large), peer_xi(xi.addr(), xi.size());
    arma::vec peer_yi;
    return bench::race([&] { bench::keep(interp1(x, y, xi)); },
                       [&] { arma::interp1(peer_x, peer_y, peer_xi, peer_yi); });
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run(
        argc, argv,
        {
            {"spline, memory for 1e6 points", "ours, 1e5", 15, [] { return tenfold_memory(spline_of); }},
            {"griddata, memory for 1e6 points", "ours, 1e5", 15, [] { return tenfold_memory(griddata_of); }},
            {"spline, 1e5 points", "ours, 1e4", 15, [] { return tenfold(spline_of, large); }},
            {"griddata, 1e5 points", "ours, 1e4", 15, [] { return tenfold(griddata_of, large); }},
            {"delaunay, 1e6 points", "ours, 1e5", 16, [] { return tenfold(delaunay_of, 10 * large); }},
            {"delaunay, 1e5 points", "SciPy", 1.0, delaunay_beside_scipy},
            {"interp1, 1e6 queries in 1e5", "Armadillo", 1.0, unsorted_queries},
        });
}
