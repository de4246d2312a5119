// The ODE solvers, with a derivative written as a translated program would write it.
#include "arraxis.h"
#include "bench/harness.h"

namespace {

M<double> van_der_pol(M<double>, M<M<double>> arguments, i_o_t, Mr<double> slope, Mr<double>, Mr<double>, Mr<double>,
                      Mr<double>, Mr<double>) {
    const M<double> y = arguments.r(2);
    slope = (BR(y(2)), semi, (1.0 - y(1) * y(1)) * y(2) - y(1));
    return x_M;
}

void solve(const M<double>& tspan) {
    M<double> t, y;
    ode45(TM("van_der_pol"), tspan, (BR(2), 0), odeset(TM("RelTol"), 1e-6, TM("AbsTol"), 1e-9), nop_MM, i_o, t, y);
    bench::keep(y);
}

bench::Measurement against_scipy() {
    return {bench::seconds([] { solve((BR(0), 100)); }),
            bench::python_seconds(
                "from scipy.integrate import solve_ivp; f = lambda t, y: [y[1], (1 - y[0] * y[0]) * y[1] - y[0]]",
                "solve_ivp(f, (0, 100), [2, 0], rtol=1e-6, atol=1e-9)")};
}

bench::Measurement many_rows() {
    // The span grows with the rows, or the cost of the steps would hide that of the rows.
    const M<double> many = linspace(0, 100, 1e5), few = linspace(0, 10, 1e4);
    return bench::race([&] { solve(many); }, [&] { solve(few); });
}

}  // namespace

int main(int argc, char** argv) {
    feval_func = van_der_pol;
    return bench::run(argc, argv,
                      {
                          {"ode45, van der Pol to t = 100", "SciPy", 0.1, against_scipy},
                          {"ode45, 1e5 output rows", "1e4 rows", 12, many_rows},
                      });
}
