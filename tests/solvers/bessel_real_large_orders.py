"""Writes bessel_real_large_orders.txt: Bessel functions of orders from 1e3 to 1e6 at real arguments near their turning
points and away from them, in the format of bessel_grid.txt. J and Y come from mpmath up to order 1e4 and beyond it,
where mpmath would take hours, from Olver's uniform expansions (DLMF 10.20.4, 10.20.5); I and K from Debye's (DLMF
10.41.3, 10.41.4), as mpmath is slow or fails for many of them. The expansions take more terms than the library does, at
100 digits and with their coefficients in the direct form, and agree with mpmath where it serves: that is checked first.
Run it with Debian's python3, from this folder.
"""
import mpmath as mp

from turning_point_tables import debye, lam, mu

mp.mp.dps = 100
PI = mp.pi
MPMATH = dict(maxprec=100000, maxterms=10**6)
TERMS = 6
U = debye(2 * TERMS + 2)


def fraction(c):
    return mp.mpf(c.numerator) / c.denominator


def debye_u(k, p):
    return sum(fraction(c) * p**n for n, c in enumerate(U[k]))


def olver_h(q):
    if q > 0:
        s = mp.sqrt(q)
        return 3 * (mp.atanh(s) - s) / (q * s)
    s = mp.sqrt(-q)
    return 3 * (s - mp.atan(s)) / s**3


def olver_coefficients(q, h):
    """A_k and B_k at q = 1 - z^2, from DLMF 10.20.10 and 10.20.11 written in q and h, where the poles cancel."""
    old = mp.mp.dps
    mp.mp.dps = old + int(12 * TERMS * max(1, -mp.log10(abs(q))))
    q, h = mp.mpf(q), olver_h(mp.mpf(q))
    t_square = 1 / q

    def part(k, shift, constant):
        total = 0
        for j in range(shift + 1):
            n = shift - j
            poly = sum(fraction(U[n][n + 2 * m]) * t_square**m for m in range(n + 1) if n + 2 * m < len(U[n]))
            total += 2**j * fraction(constant(j)) * h**-j * q ** -(j + k) * poly
        return total

    a = [part(k, 2 * k, mu) for k in range(TERMS)]
    b = [-mp.cbrt(2) / mp.cbrt(h) / q * part(k, 2 * k + 1, lam) for k in range(TERMS)]
    mp.mp.dps = old
    return [+x for x in a], [+x for x in b]


def uniform_j_y(nu, x):
    q = (nu - x) * (nu + x) / nu**2
    h = olver_h(q)
    zeta = mp.cbrt(mp.mpf(1) / 4) * q * mp.cbrt(h * h)
    w = mp.cbrt(nu) ** 2 * zeta
    a, b = olver_coefficients(q, h)
    a_sum = sum(c / nu ** (2 * k) for k, c in enumerate(a))
    b_sum = sum(c / nu ** (2 * k) for k, c in enumerate(b))
    factor = mp.cbrt(2) * h ** (mp.mpf(1) / 6)
    third = mp.cbrt(nu)
    j = factor * (mp.airyai(w) * a_sum / third + mp.airyai(w, 1) * b_sum / (third**5))
    y = -factor * (mp.airybi(w) * a_sum / third + mp.airybi(w, 1) * b_sum / (third**5))
    return j, y


def debye_i_k(nu, x):
    z = x / nu
    r = mp.sqrt(1 + z * z)
    eta = r + mp.log(z / (1 + r))
    sums = [debye_u(k, 1 / r) / nu**k for k in range(2 * TERMS)]
    i = mp.exp(nu * eta) / (mp.sqrt(2 * PI * nu) * mp.sqrt(r)) * sum(sums)
    k = mp.sqrt(PI / (2 * nu)) * mp.exp(-nu * eta) / mp.sqrt(r) * sum((-1) ** n * s for n, s in enumerate(sums))
    return i, k


def by_mpmath(function, nu, x):
    """At 40 digits, with the wider limits of precision that large orders need where the defaults fail."""
    with mp.workdps(40):
        try:
            return function(nu, x)
        except (ValueError, mp.libmp.NoConvergence):
            return function(nu, x, **MPMATH)


def modified(nu, x):
    return debye_i_k(mp.mpf(nu), mp.mpf(x))


def ordinary(nu, x):
    if nu <= 1e4:
        return by_mpmath(mp.besselj, nu, x), by_mpmath(mp.bessely, nu, x)
    return uniform_j_y(mp.mpf(nu), mp.mpf(x))


def value(name, order, scale, x):
    """The value and its envelope, as bessel_grid.py measures them on the positive axis."""
    nu = abs(mp.mpf(order))
    reflected = order < 0 and order != int(order)
    sine, cosine = mp.sinpi(nu), mp.cospi(nu)
    if name in ("i", "k"):
        i, k = modified(nu, x)
        if name == "k":
            return k * (mp.exp(x) if scale else 1), abs(k) * (mp.exp(x) if scale else 1)
        result = i + (2 / PI * sine * k if reflected else 0)
        envelope = abs(i) + (abs(k) / PI if x > nu else 0) + (2 / PI * abs(sine * k) if reflected else 0)
        return result * (mp.exp(-x) if scale else 1), envelope * (mp.exp(-x) if scale else 1)
    j, y = ordinary(nu, x)
    sign = (-1) ** int(nu) if order < 0 and not reflected else 1
    hankel = abs(mp.mpc(j, y))
    i_envelope = abs(j) + (hankel / 2 if x > nu else 0)
    if name == "j":
        if reflected:
            return cosine * j - sine * y, abs(cosine) * i_envelope + abs(sine) * (i_envelope + hankel)
        return sign * j, i_envelope
    if name == "y":
        if reflected:
            return sine * j + cosine * y, abs(sine) * i_envelope + abs(cosine) * (i_envelope + hankel)
        return sign * y, i_envelope + hankel
    side = 1 if name == "h1" else -1
    h = mp.mpc(j, side * y) * (mp.expjpi(side * nu) if order < 0 else 1)
    return h * (mp.expj(-side * x) if scale else 1), hankel


def value_on_the_left(name, order, x):
    """At -x < 0, the principal value from mpmath, and the envelope of the terms that continue it from x (DLMF
    10.11)."""
    nu = mp.mpf(order)
    if name == "i":
        return by_mpmath(mp.besseli, nu, -x), abs(modified(nu, x)[0])
    if name == "k":
        # mpmath loses K on the negative axis at these orders: K(-x) e^-x = e^(-i nu pi) K(x) e^-x - i pi I(x) e^-x.
        i, k = modified(abs(nu), x)
        terms = (mp.expjpi(-abs(nu)) * k * mp.exp(-x), -1j * PI * i * mp.exp(-x))
        return sum(terms), sum(abs(t) for t in terms)
    j, y = ordinary(abs(nu), x)
    hankel = abs(mp.mpc(j, y))
    j_envelope = abs(j) + (hankel / 2 if x > nu else 0)
    cosine = abs(mp.cospi(nu))
    if name == "j":
        return by_mpmath(mp.besselj, nu, -x), j_envelope
    if name == "y":
        return by_mpmath(mp.bessely, nu, -x), j_envelope + hankel + 2 * cosine * j_envelope
    side = 1 if name == "h1" else -1
    h = by_mpmath(mp.besselj, nu, -x) + side * 1j * by_mpmath(mp.bessely, nu, -x)
    return h, hankel * (1 if name == "h1" else 1 + 2 * cosine)


def check_expansions():
    for nu, x in ((1e4, 9990.0), (1e4, 10000.5), (1e4, 10050.0), (1e4, 12000.0), (1e4, 9500.0)):
        theirs = ordinary(nu, x)
        for mine, their in zip(uniform_j_y(mp.mpf(nu), mp.mpf(x)), theirs):
            assert abs(mine - their) < mp.mpf(10) ** -25 * abs(mp.mpc(*theirs)), (nu, x)
    for function, index, nu, x in ((mp.besselk, 1, 1000.25, 30.0), (mp.besselk, 1, 1000, 663.0),
                                   (mp.besseli, 0, 1000, 663.0), (mp.besseli, 0, 1000.25, 2000.0),
                                   (mp.besselk, 1, 1000.25, 40000.0)):
        mine, their = debye_i_k(mp.mpf(nu), mp.mpf(x))[index], by_mpmath(function, nu, x)
        assert abs(mine - their) < mp.mpf(10) ** -25 * abs(their), (nu, x)


ORDERS = [1000, 2718.5, 1e4, 31622.25, 1e5, 316227.75, 1e6, 913436]
NEAR = [-12, -4, -1.5, -0.4, 0, 0.35, 1.3, 3, 7, 18]
FAR = [0.3, 0.6627, 0.93, 0.98, 1.01, 1.04]
MODIFIED = [0.01, 0.3, 0.6627434193491816, 0.9, 1, 2.5, 40]


def cases():
    for order in ORDERS:
        cube_root = order ** (1 / 3)
        for c in NEAR:
            x = float(order + c * cube_root)
            if x == order and order > 1e4:
                continue  # where the expansions' coefficients take their limits
            yield from (("j", order, 0, x), ("y", order, 0, x))
        for ratio in FAR:
            yield from (("j", order, 0, ratio * order), ("y", order, 0, ratio * order))
        for ratio in MODIFIED:
            yield from (("i", order, 0, ratio * order), ("k", order, 0, ratio * order))
            yield from (("i", order, 1, ratio * order), ("k", order, 1, ratio * order))
        yield ("h1", order, 0, float(order + cube_root))
        yield ("h2", -order, 1, float(order + 2 * cube_root))
        yield ("j", -order - 0.25, 0, float(order - cube_root))
        yield ("y", -order - 0.5, 0, float(order + cube_root))
        yield ("i", -order - 0.75, 0, 0.6627 * order)
        # Near the ends of the range, where the exponents are about 690.
        z = float(mp.findroot(lambda t: order * (mp.sqrt(1 + t * t) - mp.asinh(1 / t)) + 690, (1e-3, 0.6627),
                              solver="bisect", verify=False))
        yield from (("k", order, 0, z * order), ("i", order, 1, z * order), ("k", order + 0.5, 1, -z * order))
        s = float(mp.findroot(lambda t: order * (mp.atanh(t) - t) - 690, (1e-3, 1 - 1e-9), solver="bisect",
                              verify=False))
        x = float(order * mp.sqrt(1 - mp.mpf(s) ** 2))
        yield from (("j", order, 0, x), ("y", order, 0, x))
        if order <= 1e4:
            yield from (("j", order + 0.5, 0, -float(order - cube_root)),
                        ("y", order, 0, -float(order + 2 * cube_root)))
            yield from (("i", order + 0.25, 0, -0.8 * order), ("h2", order + 0.5, 0, -float(order + cube_root)))


def main():
    check_expansions()
    with open("bessel_real_large_orders.txt", "w") as out:
        for name, order, scale, x in cases():
            result, envelope = value(name, order, scale, x) if x > 0 else value_on_the_left(name, order, -x)
            result = mp.mpc(result)
            if abs(result) == 0 or not (mp.mpf(10) ** -300 < envelope < mp.mpf(10) ** 300):
                continue
            line = (name, repr(float(order)), scale, repr(float(x)), 0, mp.nstr(result.real, 20),
                    mp.nstr(result.imag, 20), mp.nstr(envelope, 6))
            print(*line, file=out)


if __name__ == "__main__":
    main()
