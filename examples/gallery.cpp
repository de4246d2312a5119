// Draws one picture of each kind of chart and saves it as NAME.png in the current directory.
// With arguments it draws only the pictures that they name.
#include <algorithm>
#include <string>

#include "arraxis.h"

namespace {

using Array = M<double>;

// The angles of a full turn, both ends included.
Array turn(double steps) { return colon(0, steps) * (2 * pi / steps); }

// Three products over four quarters.
Array sales() { return (BR(12), 7, 3, semi, 15, 9, 6, semi, 11, 13, 8, semi, 18, 10, 12); }

void label(const char* heading, const char* x, const char* y) {
    title(TM(heading));
    xlabel(TM(x));
    ylabel(TM(y));
}

// The names stand in the order of the columns of sales(), so a product moved there must move here
// too. The number after the texts is no name but places the legend.
void name_products(double corner) { legend((CL(TM("tea")), TM("coffee"), TM("cocoa"), corner)); }

void draw_plot() {
    // The curve takes 401 points, from 0 to 10 in steps of 0.025, and the samples only 11, so the
    // markers fall on a line that looks smooth.
    const Array t = colon(0, 0.025, 10);
    const Array samples = colon(0, 10);
    const Array envelope = exp(-t / 4);
    // The items make three groups: t with the signal, t with the envelope and its spec, and the
    // samples with theirs. The legend below names them in this order.
    plot((CL(t), times(envelope, cos(3 * t)), t, envelope, TM("r--"), samples,
          times(exp(-samples / 4), cos(3 * samples)), TM("ko")));
    label("A damped oscillation", "time (s)", "amplitude");
    legend((CL(TM("signal")), TM("envelope"), TM("samples")));
    grid(TM("on"));
}

void draw_line_specs() {
    const char* const specs[] = {
        "b.-", "go:", "rx-.", "c+--", "m*", "ks-", "bd:", "g^-.", "rv--", "c>", "m<-", "kp:", "bh"};
    double height = 0;
    // Without this each plot() in the loop would replace the line before it.
    hold(TM("on"));
    for (const char* spec : specs) {
        // The height grows before it is used, so the first line lies at 1, and text() below sees
        // the same value as the line it names.
        plot((CL(colon(1, 5)), ++height * ones(1, 5), TM(spec)));
        text((CL(5.3), height, TM(spec)));
    }
    // The 13 lines lie at heights 1 to 13, so 0 to 14 leaves a margin of one on both sides. The
    // width up to 6 makes room for the specs written at 5.3.
    axis((BR(0.5), 6, 0, 14));
    title(TM("Markers and line styles"));
}

void draw_loglog() {
    // Even steps in the exponent, from 0.1 to 1000, give points that are evenly spaced on a
    // logarithmic axis.
    const Array f = power(10, colon(-1, 0.02, 3));
    // The first gain is 1 / sqrt(2), about 0.71, at a frequency of 1. The second is 1 / (1 + 1) =
    // 0.5 at 10.
    loglog((CL(f), rdivide(1, msqrt(1 + power(f, 2))), f, rdivide(1, 1 + power(f / 10, 2))));
    label("Two low-pass filters", "frequency (Hz)", "gain");
    grid(TM("on"));
}

void draw_subplots() {
    // Starts above zero, which has no finite logarithm and no place on a logarithmic axis.
    const Array x = colon(0.1, 0.1, 10);
    subplot(2, 2, 1);
    semilogx((CL(x), log(x)));
    title(TM("semilogx"));
    subplot(2, 2, 2);
    semilogy((CL(x), exp(x), TM("r")));
    title(TM("semilogy"));
    // Cell 2 of a grid of two rows and one column is the whole lower half, where cells 3 and 4 of
    // the grid above would lie.
    subplot(2, 1, 2);
    plot((CL(x), sin(x), x, cos(x)));
    label("plot", "x", "y");
}

void draw_stem() {
    const Array n = colon(0, 24);
    stem((CL(n), times(power(0.9, n), cos(n / 2))));
    label("An impulse response", "sample", "value");
}

void draw_stairs() {
    stairs((CL(turn(24)), sin(turn(24))));
    label("A sampled sine", "phase", "level");
}

void draw_area() {
    area(sales());
    label("Sales", "quarter", "tonnes");
    name_products(2);
}

void draw_bar() {
    bar(sales());
    label("Sales", "quarter", "tonnes");
    name_products(2);
}

void draw_barh() {
    // The text in second place is taken for an option and not for data, by bars_of_two() in the
    // chart commands. The bars lie along x, so the labels below change places.
    barh(sales(), TM("stacked"));
    label("Sales", "tonnes", "quarter");
    name_products(-1);
}

void draw_bar3() {
    subplot(1, 2, 1);
    bar3(sales());
    title(TM("bar3"));
    subplot(1, 2, 2);
    bar3h(sales());
    title(TM("bar3h"));
}

void draw_errorbar() {
    const Array x = colon(1, 10);
    // The lower and upper lengths differ: at x = 10 the bar reaches 0.25 below the point and 0.67
    // above it.
    errorbar(x, msqrt(x), x / 40, x / 15);
    label("Lower and upper errors", "dose", "response");
}

void draw_polar() {
    // The absolute value folds the negative half of the sine outwards, which makes six petals of
    // three.
    polar((CL(turn(400)), abs(sin(3 * turn(400))), TM("r")));
    title(TM("A rose"));
}

void draw_pie() {
    // The sum runs down the columns, so the quarters must become columns first. This gives 22, 30,
    // 32 and 40; without transpose() it would give the three totals of the products.
    pie(sum(transpose(sales())));
    title(TM("Sales by quarter"));
    legend((CL(TM("first")), TM("second"), TM("third"), TM("fourth")));
}

void draw_pie3() {
    pie3(sum(transpose(sales())));
    title(TM("Sales by quarter"));
}

void draw_scatter() {
    const Array k = colon(1, 200);
    // Each seed is turned by about 2.4 radians, or 137.5 degrees, from the one before. With the
    // square root of k as radius, the seeds cover the disc evenly.
    const Array angle = k * pi * (3 - msqrt(5));
    // The first option is the marker size, from 4.05 to 14, and the second the colour, which
    // follows the number of the seed.
    scatter(times(msqrt(k), cos(angle)), times(msqrt(k), sin(angle)), (CL(4 + k / 20), k, TM("filled")));
    title(TM("The seeds of a sunflower"));
}

void draw_plot3() {
    const Array t = 5 * turn(500);
    plot3((CL(times(t, cos(t)) / 30), times(t, sin(t)) / 30, t));
    hold(TM("on"));
    // Five turns in 20 steps put a marker at each quarter turn of the helix above, which has the
    // same formula.
    const Array s = 5 * turn(20);
    scatter3(times(s, cos(s)) / 30, times(s, sin(s)) / 30, s, (CL(TM("r")), TM("filled")));
    label("A conical helix", "x", "y");
    zlabel(TM("height"));
    grid(TM("on"));
}

void draw_patch() {
    hold(TM("on"));
    // The last angle of turn(6) repeats the first corner, so six steps make a closed hexagon.
    patch((CL(cos(turn(6))), sin(turn(6)), TM("y")));
    // The inner Array makes one item of the three colour parts; without it they would join the
    // outer list as separate items.
    patch((CL(1.2 + cos(turn(5))), 0.6 + sin(turn(5)), Array((BR(0.4), 0.7, 1))));
    // Joins the centres of the two shapes, (0, 0) and (1.2, 0.6).
    line((CL(Array((BR(0), 1.2))), Array((BR(0), 0.6)), TM("Color"), TM("r"), TM("LineWidth"), 3));
    text((CL(-0.5), -0.3, TM("hexagon")));
    text((CL(1.3), 0.8, TM("pentagon")));
    title(TM("Patches, a line and labels"));
}

void draw_hist() {
    hist(randn(2000, 1), colon(-3, 0.5, 3));
    label("Normal deviates", "value", "count");
}

void draw_spy() {
    Array multiple, divisor;
    // Both results have 40 rows and 60 columns: multiple grows along a row and divisor down a
    // column. Column 12 of the picture is therefore marked in rows 1, 2, 3, 4, 6 and 12.
    meshgrid(colon(1, 60), colon(1, 40), i_o, multiple, divisor);
    spy(rem(multiple, divisor) == 0);
    label("Divisors", "number", "divisor");
}

void draw_quiver() {
    Array x, y;
    meshgrid(colon(-8, 8), colon(-6, 6), i_o, x, y);
    // The terms -y and x turn the arrows around the origin, and the thirds pull them inwards: at
    // (3, 0) the arrow is (-1, 3).
    quiver(x, y, -y - x / 3, x - y / 3);
    label("A spiral sink", "x", "y");
}

void draw_contour() {
    // Each range has 49 positions, which must agree with the size of peaks(). The last one lists
    // the levels themselves: -5, -3, and so on to 7.
    clabel(contour((CL(colon(-3, 0.125, 3)), colon(-3, 0.125, 3), peaks(), colon(-5, 2, 7))));
    label("Level lines", "x", "y");
}

void draw_contourf() {
    contourf((CL(peaks()), 7));
    title(TM("Wide level lines"));
}

void draw_contour3() {
    contour3((CL(peaks()), 24));
    title(TM("Level lines at their heights"));
}

void draw_mesh() {
    Array x, y;
    meshgrid(colon(-8, 0.5, 8), i_o, x, y);
    // The tiny eps keeps the middle, where x and y are both 0, from being 0 / 0; the quotient
    // there comes out as 1.
    const Array r = msqrt(power(x, 2) + power(y, 2)) + eps;
    mesh((CL(x), y, rdivide(sin(r), r)));
    label("sin(r) / r", "x", "y");
}

void draw_surf() {
    Array x, y, z;
    peaks(31, i_o, x, y, z);
    surf((CL(x), y, z));
    label("Peaks", "x", "y");
    zlabel(TM("z"));
    grid(TM("on"));
}

void draw_torus() {
    Array around, through;
    meshgrid(turn(40), turn(20), i_o, around, through);
    // The distance from the axis runs from 2 to 4, so the ring just fits the limits set below.
    // Both angles include the end of the turn, which closes the seams.
    const Array radius = 3 + cos(through);
    surf((CL(times(radius, cos(around))), times(radius, sin(around)), sin(through)));
    axis((BR(-4), 4, -4, 4, -3, 3));
    colormap(summer());
    title(TM("A torus"));
}

void draw_shading() {
    double place = 0;
    for (const char* mode : {"interp", "flat"}) {
        // The place grows before it is used, so the loop fills cells 1 and 2, and the calls below
        // fill 3 and 4.
        subplot(2, 2, ++place);
        surf(peaks(15));
        shading(TM(mode));
        title(TM(mode));
    }
    subplot(2, 2, 3);
    meshc(peaks(21));
    title(TM("meshc"));
    subplot(2, 2, 4);
    surfc(peaks(21));
    title(TM("surfc"));
}

void draw_images() {
    Array x, y, z;
    peaks(60, i_o, x, y, z);
    subplot(2, 2, 1);
    image(magic(8));
    title(TM("image"));
    subplot(2, 2, 2);
    imagesc(x, y, z);
    title(TM("imagesc"));
    subplot(2, 2, 3);
    pcolor(peaks(15));
    title(TM("pcolor"));
    subplot(2, 2, 4);
    // The three arrays serve as red, green and blue and must lie between 0 and 1. x and y run from
    // -3 to 3, so (x + 3) / 6 fits exactly; z stays between -7 and 9.
    imshow((CL((x + 3) / 6), (y + 3) / 6, (z + 7) / 16));
    title(TM("imshow"));
}

void draw_colormaps() {
    const char* const names[] = {"jet",    "hsv",    "hot",    "gray",   "bone", "pink",  "copper", "cool",
                                 "spring", "summer", "autumn", "winter", "flag", "prism", "lines"};
    Array strips = zeros(std::size(names), 64, 3);
    double row = 0;
    for (const char* name : names) {
        colormap(TM(name));
        // Turns a map of 64 rows and 3 columns into one strip of 64 coloured cells. The map must
        // have 64 rows, or its elements would not fill the strip.
        strips(++row, c_p, c_p) = reshape(colormap(), 1, 64, 3);
        text((CL(66), row, TM(name)));
    }
    // Keeps the names already written when the image is drawn.
    hold(TM("on"));
    image(strips);
    // After the loop row is 15, so the limits enclose the strips exactly in height, while 75
    // leaves room for the names at 66.
    axis((BR(0.5), 75, 0.5, row + 0.5));
    axis(TM("off"));
    title(TM("Colormaps"));
}

struct Picture {
    std::string name;
    void (*draw)();
};

// Pictures are drawn in this order, whatever the order of the arguments. A new drawing function
// needs an entry here to be reached.
const Picture pictures[] = {
    {"plot", draw_plot},
    {"line_specs", draw_line_specs},
    {"loglog", draw_loglog},
    {"subplots", draw_subplots},
    {"stem", draw_stem},
    {"stairs", draw_stairs},
    {"area", draw_area},
    {"bar", draw_bar},
    {"barh", draw_barh},
    {"bar3", draw_bar3},
    {"errorbar", draw_errorbar},
    {"polar", draw_polar},
    {"pie", draw_pie},
    {"pie3", draw_pie3},
    {"scatter", draw_scatter},
    {"plot3", draw_plot3},
    {"patch", draw_patch},
    {"hist", draw_hist},
    {"spy", draw_spy},
    {"quiver", draw_quiver},
    {"contour", draw_contour},
    {"contourf", draw_contourf},
    {"contour3", draw_contour3},
    {"mesh", draw_mesh},
    {"surf", draw_surf},
    {"torus", draw_torus},
    {"shading", draw_shading},
    {"images", draw_images},
    {"colormaps", draw_colormaps},
};

void save(const Picture& picture) {
    // The file name must be set before print(), which is given none. Closing the figure afterwards
    // lets the next picture start without this one's axes, hold or colormap.
    figure((CL(TM("FileName")), TM((picture.name + ".png").c_str())));
    picture.draw();
    print();
    figure_close();
}

}  // namespace

int main(int argc, char** argv) {
    initM();
    for (const Picture& picture : pictures) {
        // The comparison is with a std::string, so it looks at the characters and not at the
        // pointers. A name given twice is drawn once, and an unknown one is passed over silently.
        if (argc == 1 || std::count(argv + 1, argv + argc, picture.name) > 0) save(picture);
    }
    exitM();
}
