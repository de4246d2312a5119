"""Writes bessel_large_orders.txt: values from mpmath of the Bessel functions of large orders at complex arguments.

The lines are those of bessel_grid.txt. The arguments are v t e^(i pi a), on both sides of the turning points and
far from them. Run it with Debian's python3, from this folder; it takes some minutes.
"""
import itertools
import multiprocessing
import random

import mpmath as mp

from bessel_grid import bessel, log_scale, show

ORDERS = [20, 50, 60.5, 75.25, 100, 150, 333.3, 1000]
RATIOS = [0.2, 0.6, 0.9, 1.3, 2, 5]
ANGLES = [0.02, 0.3, 0.5, 0.7, 0.97, -0.45, -0.9]
NAMES = ["j", "y", "i", "k", "h1", "h2"]


def line(case):
    name, order, ratio, angle, scale = case
    mp.mp.dps = 30
    z = mp.mpc(*(float("%.6g" % part) for part in (order * ratio * mp.cospi(angle), order * ratio * mp.sinpi(angle))))
    upper = z if z.imag >= 0 else mp.conj(z)
    mirrored = {"h1": "h2", "h2": "h1"}.get(name, name) if z.imag < 0 else name
    try:
        value, envelope = bessel(name, order, z)
        if z.imag < 0:
            _, envelope = bessel(mirrored, order, upper)
    except ValueError:  # beyond what mpmath converges to
        return None
    factor = mp.exp(log_scale(name, z)) if scale else 1
    return name, order, scale, z, value * factor, envelope * abs(factor)


def main():
    random.seed(11)
    cases = [(random.choice(NAMES), order, ratio, angle, random.randint(0, 1))
             for order, ratio, angle in itertools.product(ORDERS, RATIOS, ANGLES)]
    with multiprocessing.Pool(3) as pool, open("bessel_large_orders.txt", "w") as out:
        for result in pool.map(line, cases):
            if result:
                show(out, *result)


if __name__ == "__main__":
    main()
