// A job from end to end: find the frequency and the damping of a plucked spring from noisy measurements, simulate it,
// and compare. It leaves ring_down.mat and ring_down.png in the current directory.
#include <filesystem>

#include "arraxis.h"

namespace {

using Array = M<double>;
using Cell = M<M<double>>;

// x'' + 2 d x' + (w^2 + d^2) x = 0, as a system of the first order.
Array spring(const Array& y, const Array& w, const Array& d) {
    return (BR(y(2)), semi, -2 * d * y(2) - (w * w + d * d) * y(1));
}

// The solvers call a program's functions by name, through this. They pass t, y, a flag and then the parameters.
Array dispatch(Array name, Cell arguments, i_o_t, Mr<double> result, Mr<double>, Mr<double>, Mr<double>, Mr<double>,
               Mr<double>) {
    if (!istrue(strcmp(name, TM("spring")))) return error(TM("unknown function"));
    const Array slope = spring(arguments.br(2), arguments.br(4), arguments.br(5));
    result = slope;
    return slope;
}

// The frequency of the highest peak of the spectrum, which padding with zeros resolves finely.
Array dominant_frequency(const Array& x, const Array& interval) {
    const double length = 65536;
    const Array spectrum = abs(fft(x, length));
    Array height, place;
    max(spectrum(colon(1, length / 2)), i_o, height, place);
    return (place - 1) / (length * interval);
}

// The slope of a line through the logarithms of the crests that stand clear of the noise.
Array decay_rate(const Array& t, const Array& x) {
    const Array inner = colon(2, x.size() - 1);
    const Array crests = inner(find(x(inner) > x(inner - 1) && x(inner) >= x(inner + 1) && x(inner) > 0.3));
    const Array line = polyfit(t(crests), log(x(crests)), 1);
    return -line(1);
}

}  // namespace

int main() {
    initM();
    feval_func = dispatch;

    Array data("data", 0, 0);
    load(TM(std::filesystem::path(__FILE__).replace_filename("ring_down.txt").c_str()), &data);
    const Array t = data(c_p, 1), measured = data(c_p, 2);

    const Array smoothed = filter(ones(1, 5) / 5, 1, measured);
    Array frequency("frequency", 0, 0), damping("damping", 0, 0);
    frequency = dominant_frequency(measured, t(2) - t(1));
    damping = decay_rate(t, smoothed);

    Array times, states;
    ode45(TM("spring"), t, (BR(2), semi, 0), odeset(), (CL(2 * pi * frequency), damping), i_o, times, states);
    Array model("model", 0, 0);
    model = states(c_p, 1);
    const Array misfit = norm(measured - model) / sqrt(model.size());

    printf(TM("%d measurements\\nfrequency %.3f Hz, damping %.3f per second\\nthe model is off by %.3f mm\\n"),
           (CL(t.size()), frequency, damping, misfit));
    save(TM("ring_down"), &frequency, &damping, &model);

    figure((CL(TM("FileName")), TM("ring_down.png")));
    plot((CL(t), measured, TM("b."), t, model, TM("r-")));
    title(TM("A plucked spring"));
    xlabel(TM("time (s)"));
    ylabel(TM("displacement (mm)"));
    legend((CL(TM("measured")), TM("model")));
    print();

    exitM();
    return istrue(misfit < 0.1) ? 0 : 1;
}
