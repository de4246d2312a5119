"""Prints SciPy's solutions of the stiff problems in ode_test.cpp, which holds them as tables."""
from scipy.integrate import solve_ivp


def robertson(t, y):
    decay, recovery, reaction = 0.04 * y[0], 1e4 * y[1] * y[2], 3e7 * y[1] ** 2
    return [recovery - decay, decay - recovery - reaction, reaction]


def van_der_pol(t, y):
    return [y[1], 1000 * (1 - y[0] ** 2) * y[1] - y[0]]


for f, times, y0 in (robertson, [0, 0.4, 40, 4e3, 4e5], [1, 0, 0]), (van_der_pol, [0, 500, 1000, 2000, 3000], [2, 0]):
    solution = solve_ivp(f, (times[0], times[-1]), y0, "Radau", times, rtol=1e-11, atol=1e-14)
    print(", ".join("{" + ", ".join(f"{y:.9g}" for y in row) + "}" for row in solution.y.T))
