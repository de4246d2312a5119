"""Writes bessel_band.txt: values from mpmath of the Bessel functions of orders 10 to 50 at arguments a few units off
the real axis, from half the order to twice it and beyond, and the modified functions at those arguments turned to the
imaginary axis.

The lines are those of bessel_grid.txt. Run it with Debian's python3, from this folder; it takes a minute.
"""
import itertools
import multiprocessing

import mpmath as mp

from bessel_grid import bessel, log_scale, show

ORDERS = [10, 15.5, 20, 27.25, 35, 50]
RATIOS = [0.5, 0.8, 1.5, 2, 2.2]
HEIGHTS = [2, -2, 0.5, -5]
NAMES = ["j", "y", "h1", "h2", "i", "k"]


def line(case):
    name, order, ratio, height, scale = case
    mp.mp.dps = 30
    z = mp.mpc(float("%.6g" % (order * ratio)), height)
    if name in ("i", "k"):
        z = mp.mpc(abs(height), -z.real if height > 0 else z.real)
    upper = z if z.imag >= 0 else mp.conj(z)
    mirrored = {"h1": "h2", "h2": "h1"}.get(name, name) if z.imag < 0 else name
    value, envelope = bessel(name, order, z)
    if z.imag < 0:
        _, envelope = bessel(mirrored, order, upper)
    factor = mp.exp(log_scale(name, z)) if scale else 1
    return name, order, scale, z, value * factor, envelope * abs(factor)


def main():
    cases = list(itertools.product(NAMES, ORDERS, RATIOS, HEIGHTS, [0, 1]))
    with multiprocessing.Pool(4) as pool, open("bessel_band.txt", "w") as out:
        for result in pool.map(line, cases):
            show(out, *result)


if __name__ == "__main__":
    main()
