"""Writes bessel_grid.txt: values from mpmath of the Bessel and Airy functions on a grid of orders and complex arguments.

A line holds the function (j, y, i, k, h1, h2, or a0, a1, b0, b1 for Ai, Ai', Bi, Bi'), the order, the scale flag,
both parts of the argument, both parts of the value and its envelope. The envelope is the sum of the moduli of the
solutions the function is made of, each a multiple of I or K of nonnegative order v at a point w of the right
half-plane; I counts there as |I| + |K| / pi once |w| exceeds v, where I oscillates along the imaginary axis. Run it
with Debian's python3, from this folder.
"""
import itertools
import random

import mpmath as mp

mp.mp.dps = 40
PI = mp.pi

ORDERS = [0, 1, 2.5, 3, 0.75, -0.5, -1.3, -7, 5.5, 10.2, 40, 200, -33.7, 1e-6]
RADII = [1e-10, 1e-5, 0.01, 0.3, 1, 1.9, 2.1, 5, 10, 19, 25, 60, 150, 1e3, 1e4]
ANGLES = [0.01, 0.25, 0.49, 0.5, 0.51, 0.75, 0.99, 1 - 1e-9, -0.3, -0.6, -1 + 1e-9, -0.97]
AIRY_RADII = [1e-10, 1e-3, 0.2, 1, 2, 3.5, 7, 15, 30, 80, 200]
AIRY_ANGLES = [0.0001, 0.2, 0.32, 0.34, 0.5, 0.66, 0.68, 0.9, 0.999, 1 - 1e-9, -0.15, -0.34, -0.7, -0.99]


def short(x):
    return float("%.3g" % x)


def argument(radius, angle):
    return mp.mpc(short(radius * mp.cos(PI * angle)), short(radius * mp.sin(PI * angle)))


def envelope_of_i(nu, w):
    return abs(mp.besseli(nu, w)) + (abs(mp.besselk(nu, w)) / PI if abs(w) > nu else 0)


def hankel_1(order, z):
    """Where it decays, through K, as J + i Y would cancel."""
    if z.imag < 0:
        return mp.besselj(order, z) + 1j * mp.bessely(order, z)
    nu = abs(order)
    value = 2 / (PI * 1j) * mp.expjpi(-nu / 2) * mp.besselk(nu, -1j * z)
    return value * mp.expjpi(nu) if order < 0 else value


def hankel_2(order, z):
    return mp.conj(hankel_1(order, mp.conj(z))) if z.imag != 0 else mp.besselj(order, z) - 1j * mp.bessely(order, z)


def bessel(name, order, z):
    """The value and the envelope, for Im z >= 0 (the lower half-plane follows by conjugation)."""
    nu = abs(order)
    reflected = order < 0
    sine, cosine = abs(mp.sinpi(nu)), abs(mp.cospi(nu))
    if name in ("j", "y", "h1", "h2"):
        w = -1j * z
        k = abs(mp.besselk(nu, w))
        i = envelope_of_i(nu, w)
        envelope = {
            "j": i + (2 * sine / PI * k if reflected else 0),
            "y": i + 2 / PI * k * (cosine if reflected else 1),
            "h1": 2 / PI * k,
            "h2": 2 * i + 2 / PI * k,
        }[name]
    else:
        w = z if z.real >= 0 else -z
        k = abs(mp.besselk(nu, w))
        i = envelope_of_i(nu, w)
        if name == "i":
            envelope = i + (2 * sine / PI * k if reflected and order % 1 != 0 else 0)
        else:
            envelope = k if z.real >= 0 else k + PI * i
    function = {"j": mp.besselj, "y": mp.bessely, "h1": hankel_1, "h2": hankel_2, "k": mp.besselk,
                "i": lambda v, x: mp.besseli(abs(v) if v % 1 == 0 else v, x)}[name]
    return function(order, z), envelope


def log_scale(name, z):
    return {"j": -abs(z.imag), "y": -abs(z.imag), "i": -abs(z.real), "k": z, "h1": -1j * z, "h2": 1j * z}[name]


def airy(name, z):
    derivative = int(name[1])
    value = (mp.airyai if name[0] == "a" else mp.airybi)(z, derivative=derivative)
    if z == 0:
        return value, abs(value)
    nu = mp.mpf(derivative + 1) / 3
    upper = z if z.imag >= 0 else mp.conj(z)
    zeta = 2 * upper ** 1.5 / 3
    w = zeta if zeta.real >= 0 else -zeta
    k = abs(mp.besselk(nu, w))
    i = envelope_of_i(nu, w)
    envelope_k = k if zeta.real >= 0 else k + PI * i
    factor = abs(mp.sqrt(z / 3)) if derivative == 0 else abs(z) / mp.sqrt(3)
    if name[0] == "a":
        return value, factor / PI * envelope_k
    return value, factor * (2 * i + mp.sqrt(3) / PI * envelope_k)


def show(out, name, order, scale, z, value, envelope):
    """Writes a line where the value and the envelope are normal doubles."""
    if not 1e-290 < envelope < 1e300:
        return
    value = complex(value)
    out.write("%s %r %d %r %r %r %r %.3g\n" % (name, order, scale, float(z.real), float(z.imag), value.real,
                                              value.imag, float(envelope)))


def main():
    random.seed(7)
    with open("bessel_grid.txt", "w") as out:
        cases = list(itertools.product(ORDERS, RADII, ANGLES))
        for name in ("j", "y", "i", "k", "h1", "h2"):
            for scale in (0, 1):
                for order, radius, angle in random.sample(cases, 300):
                    z = argument(radius, angle)
                    upper = z if z.imag >= 0 else mp.conj(z)
                    mirrored = {"h1": "h2", "h2": "h1"}.get(name, name) if z.imag < 0 else name
                    value, envelope = bessel(name, order, z)
                    _, envelope = bessel(mirrored, order, upper)
                    factor = mp.exp(log_scale(name, z)) if scale else 1
                    show(out, name, order, scale, z, value * factor, envelope * abs(factor))
        for name in ("a0", "a1", "b0", "b1"):
            for radius, angle in itertools.product(AIRY_RADII, AIRY_ANGLES):
                z = argument(radius, angle)
                show(out, name, int(name[1]), 0, z, *airy(name, z))


if __name__ == "__main__":
    main()
