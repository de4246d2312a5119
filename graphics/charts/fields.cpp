// A mark or an arrow for each element of a matrix, drawn as ordinary lines.
#include <array>
#include <cmath>
#include <vector>

#include "arraxis/axes.h"
#include "arraxis/charts.h"
#include "arraxis/conversions.h"
#include "arraxis/elementwise.h"
#include "arraxis/predicates.h"
#include "arraxis/ranges.h"
#include "arraxis/sparse.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"
#include "graphics/charts/line_spec.h"
#include "graphics/charts/plot.h"
#include "graphics/extremes.h"
#include "graphics/properties.h"

inline namespace arraxis {
namespace {

constexpr const char* arrow_spec = "b-";
constexpr double longest_component = 0.9;
constexpr double margin = 2;

// A barb reaches back this share of the arrow, and sideways this share of that.
constexpr double barb_share = 0.333;

// Dots, unless the line spec names a marker or a line style.
M<double> spy_spec(const M<double>& given) {
    const std::string letters = given.isstr() ? short_text(given) : "";
    const auto spec = parse_line_spec(letters);
    return text_value(!spec ? "." : spec->marker || spec->style ? letters : letters + ".");
}

// One coordinate of three lines: the shafts, the barbs on one side and those on the other. NaN parts the arrows.
struct Strokes {
    std::array<std::vector<double>, 3> lines;

    void add_arrow(double base, double along, double across) {
        const double tip = base + along;
        add(lines[0], base, tip);
        add(lines[1], tip - barb_share * (along + barb_share * across), tip);
        add(lines[2], tip, tip - barb_share * (along - barb_share * across));
    }

    static void add(std::vector<double>& line, double from, double to) { line.insert(line.end(), {from, to, NAN}); }
};

double length_scale(double factor, const M<double>& u, const M<double>& v) {
    double largest = 0;
    for (const auto [low, high] : {finite_extremes(u), finite_extremes(v)}) {
        largest = std::fmax(largest, std::max(-low, high));
    }
    return factor > 0 && largest > 0 ? factor * longest_component / largest : 1;
}

// The arrays are full and of one size.
M<double> draw_arrows(const M<double>& x, const M<double>& y, const M<double>& u, const M<double>& v,
                      const M<double>& s) {
    const double scale = length_scale(s.isstr() ? 1 : first_element(s), u, v);
    if (error_too_large(3.0 * x.size())) return {};
    Strokes xs, ys;
    for (int k = 0; k < x.size(); ++k) {
        xs.add_arrow(x.pr[k], scale * u.pr[k], scale * v.pr[k]);
        ys.add_arrow(y.pr[k], scale * v.pr[k], -scale * u.pr[k]);
    }
    const M<double> spec = s.isstr() && parse_line_spec(text_of(s)) ? s : TM(arrow_spec);
    std::vector<M<double>> groups;
    for (std::size_t k = 0; k < xs.lines.size(); ++k) {
        groups.insert(groups.end(), {row_of(xs.lines[k]), row_of(ys.lines[k]), spec});
    }
    const M<double> handles = plot2("plot", Group::xy, groups);
    const auto [left, right] = finite_extremes(x);
    const auto [bottom, top] = finite_extremes(y);
    if (x.size() > 0) axis(row_of(std::array{left - margin, right + margin, bottom - margin, top + margin}));
    return handles;
}

bool expect_same_size(const M<double>& a, const M<double>& b, const char* names) {
    if (is_same_dims(a, b)) return true;
    report("quiver: %s should be of same size", names);
    return false;
}

}  // namespace

M<double> spy(const M<double>& S) { return spy(S, nop_M); }

M<double> spy(const M<double>& S, const M<double>& spec) {
    return unwinding_refusals([&] {
        M<double> rows, cols;
        find(S, i_o, rows, cols);
        const M<double> handles = plot(cell_of({cols, rows, spy_spec(spec)}));
        axis(TM("ij"));
        return handles;
    });
}

M<double> quiver(M<double> Z) { return quiver(Z, TM(arrow_spec)); }

M<double> quiver(M<double> a, M<double> b) {
    return unwinding_refusals(
        [&]() -> M<double> { return b.isstr() ? quiver(real(a), imag(a), b) : quiver(a, b, TM(arrow_spec)); });
}

M<double> quiver(M<double> u, M<double> v, M<double> s) {
    return unwinding_refusals([&] {
        M<double> x, y;
        meshgrid(colon(1, u.cols()), colon(1, u.rows()), i_o, x, y);
        return quiver(x, y, u, v, s);
    });
}

M<double> quiver(M<double> x, M<double> y, M<double> u, M<double> v) { return quiver(x, y, u, v, TM(arrow_spec)); }

M<double> quiver(M<double> x, M<double> y, M<double> u, M<double> v, M<double> s) {
    if (!expect_same_size(u, v, "u,v") || !expect_same_size(x, y, "x,y") || !expect_same_size(x, u, "x,y,u,v")) {
        return {};
    }
    // The strokes are standard containers, whose refusal ends the command as the values' does.
    return unwinding_refusals([&] {
        const M<double> full_x = as_full(x), full_y = as_full(y), full_u = as_full(u), full_v = as_full(v);
        return draw_arrows(full_x, full_y, full_u, full_v, s);
    });
}

}  // namespace arraxis
