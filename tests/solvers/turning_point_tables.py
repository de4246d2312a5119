"""Prints the tables of solvers/special/uniform_asymptotic.cpp: the Taylor coefficients in q = 1 - z^2 of the
coefficients A_k and B_k of Olver's uniform expansions of J and Y (DLMF 10.20.10 and 10.20.11), worked out in rational
arithmetic, and the Airy functions at the centres of their local Taylor expansions, from mpmath. Run it with Debian's
python3.

With t = q^(-1/2) and zeta^(3/2) = (3/2) (atanh(sqrt q) - sqrt q) = q^(3/2) h(q) / 2, where h(q) = sum 3 q^m / (2m + 3),
every term of A_k is a power of q times a power of h, and so is every term of B_k but for the factor -2^(1/3) h^(-1/3).
The poles at q = 0 cancel, which is checked, and what is left converges for |q| < 1.
"""
from fractions import Fraction as F

import mpmath as mp


N = 32  # Taylor terms
KA, KB = 3, 3  # A_1 to A_KA, B_0 to B_(KB - 1)


def debye(count):
    """The polynomials u_k of DLMF 10.41.10, as coefficient lists from the power 0."""
    polys = [[F(1)]]
    for k in range(count - 1):
        u = polys[-1] + [F(0)] * 4
        n = len(u)
        # 1/2 p^2 (1 - p^2) u'(p)
        d = [F(0)] * (n + 4)
        for m in range(1, n):
            c = m * u[m] / 2
            d[m + 1] += c
            d[m + 3] -= c
        # 1/8 int_0^p (1 - 5 t^2) u(t) dt
        for m in range(n):
            d[m + 1] += u[m] / 8 / (m + 1)
            d[m + 3] -= 5 * u[m] / 8 / (m + 3)
        while d and d[-1] == 0:
            d.pop()
        polys.append(d)
    return polys


U = debye(2 * max(KA, KB) + 3)


def lam(s):
    """lambda_s and mu_s of DLMF 10.20.11."""
    p = F(1)
    for m in range(2 * s + 1, 6 * s, 2):
        p *= m
    f = 1
    for m in range(1, s + 1):
        f *= m
    return p / (f * 144 ** s)


def mu(s): return -F(6 * s + 1, 6 * s - 1) * lam(s) if s else F(1)

P = 3 * max(KA, KB) + 4
M = N + P + 2
h = [F(3, 2 * m + 3) for m in range(M)]


def mul(a, b):
    c = [F(0)] * M
    for i, x in enumerate(a):
        if x:
            for j in range(M - i):
                c[i + j] += x * b[j]
    return c


def inv(a):
    c = [F(0)] * M
    c[0] = 1 / a[0]
    for n in range(1, M):
        c[n] = -sum(a[k] * c[n - k] for k in range(1, n + 1)) * c[0]
    return c


hinv = inv(h)
hpow = [[F(1)] + [F(0)] * (M - 1)]
for j in range(1, 2 * max(KA, KB) + 3):
    hpow.append(mul(hpow[-1], hinv))


def laurent(k, consts, shift, extra):
    """sum_j 2^j c_j h^-j sum_m u_(n-j),(n-j+2m) q^-(j+k+m+extra), n = shift, as a Taylor series."""
    out = {}
    for j in range(shift + 1):
        poly = U[shift - j]
        for m in range(shift - j + 1):
            coef = poly[shift - j + 2 * m] if shift - j + 2 * m < len(poly) else 0
            if not coef:
                continue
            c = 2 ** j * consts(j) * coef
            e = j + k + m + extra
            for p in range(M):
                if hpow[j][p]:
                    out[p - e] = out.get(p - e, 0) + c * hpow[j][p]
    assert all(out.get(p, 0) == 0 for p in range(-P - 2, 0)), "poles remain"
    return [out.get(p, F(0)) for p in range(N)]


def main():
    A = [laurent(k, mu, 2 * k, 0) for k in range(1, KA + 1)]
    B = [laurent(k, lam, 2 * k + 1, 1) for k in range(KB)]

    def literal(x):
        return mp.nstr(x, 21, min_fixed=-1, max_fixed=1) + "L"

    def table(name, rows):
        print("constexpr Real %s[][%d] = {" % (name, N))
        for row in rows:
            print("    {" + ", ".join(literal(mp.mpf(c.numerator) / c.denominator) for c in row) + "},")
        print("};")

    mp.mp.dps = 30
    table("olver_a", A)
    table("olver_b", B)
    STEP, REACH = 0.5, 24
    print("constexpr Real airy_at_centres[][4] = {  // Ai, Ai', Bi, Bi' at -%g, -%g + %g, ..., %g"
          % (REACH, REACH, STEP, REACH))
    for n in range(int(2 * REACH / STEP) + 1):
        c = mp.mpf(-REACH + n * STEP)
        values = (mp.airyai(c), mp.airyai(c, 1), mp.airybi(c), mp.airybi(c, 1))
        print("    {" + ", ".join(literal(v) for v in values) + "},")
    print("};")


if __name__ == "__main__":
    main()
