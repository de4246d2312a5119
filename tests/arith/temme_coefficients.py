"""Prints the Taylor coefficients in eta of the functions c_k of Temme's uniform expansion of the incomplete gamma
function (DLMF 8.12.8 and 8.12.9), worked out in exact rational arithmetic, as the rows of a C++ table: one row for each
c_k, highest degree first, as horner takes them.

Usage: temme_coefficients.py [functions] [terms]
"""
import sys
from fractions import Fraction as F

K = int(sys.argv[1]) if len(sys.argv) > 1 else 12
N = int(sys.argv[2]) if len(sys.argv) > 2 else 30
M = N + 2 * K + 6  # working length: each step of the recurrence costs two orders


def mul(a, b):
    c = [F(0)] * M
    for i, x in enumerate(a):
        if x:
            for j in range(M - i):
                c[i + j] += x * b[j]
    return c


def inverse(a):  # 1 / a for a[0] != 0
    b = [F(0)] * M
    b[0] = 1 / a[0]
    for n in range(1, M):
        b[n] = -sum(a[k] * b[n - k] for k in range(1, n + 1)) / a[0]
    return b


def sqrt(a):  # a[0] == 1
    b = [F(0)] * M
    b[0] = F(1)
    for n in range(1, M):
        b[n] = (a[n] - sum(b[k] * b[n - k] for k in range(1, n))) / 2
    return b


def compose(a, b):  # a(b(x)) for b[0] == 0
    result = [F(0)] * M
    power = [F(1)] + [F(0)] * (M - 1)
    for n in range(M):
        for i in range(M):
            result[i] += a[n] * power[i]
        power = mul(power, b)
    return result


# eta = u g(u), with g = sqrt(2 (u - ln(1 + u)) / u^2) and u = lambda - 1.
g = sqrt([F(2 * (-1) ** n, n + 2) for n in range(M)])
# Reversion: u = eta h(eta), found by iterating h = 1 / g(eta h).
h = [F(1)] + [F(0)] * (M - 1)
for _ in range(M):
    h = inverse(compose(g, [F(0)] + h[: M - 1]))
# 1 / u = (1 / eta) r(eta)
r = inverse(h)


# Stirling coefficients gamma_k of DLMF 5.11.3, from exp(sum B_2n / (2n (2n - 1) z^(2n - 1))).
def bernoulli(count):
    b = [F(1)]
    for m in range(1, count):
        b.append(-sum(F(comb(m + 1, k)) * b[k] for k in range(m)) / (m + 1))
    return b


def comb(n, k):
    from math import comb as c
    return c(n, k)


B = bernoulli(2 * K + 4)
exponent = [F(0)] * M
for n in range(1, K + 2):
    exponent[2 * n - 1] = B[2 * n] / (2 * n * (2 * n - 1))
stirling = [F(0)] * M
term = [F(1)] + [F(0)] * (M - 1)
factorial = 1
for n in range(M):
    for i in range(M):
        stirling[i] += term[i] / factorial
    term = mul(term, exponent)
    factorial *= n + 1

# Laurent series are kept as (coefficients of eta^-1, eta^0, ...).
def laurent_from_power(p):
    return [F(0)] + p[: M - 1]


c = [r[i + 1] for i in range(M - 1)] + [F(0)]  # c_0 = (r - 1) / eta
table = [c]
for k in range(1, K):
    derivative = [(i + 1) * c[i + 1] for i in range(M - 1)] + [F(0)]
    # (1/eta) c' + (-1)^k gamma_k r / eta; the 1/eta terms must cancel.
    numerator = [derivative[i] + (-1) ** k * stirling[k] * r[i] for i in range(M)]
    assert numerator[0] == 0, (k, numerator[0])
    c = numerator[1:] + [F(0)]
    table.append(c)

for k, c in enumerate(table):
    print("    {" + ", ".join(repr(float(x)) for x in reversed(c[:N])) + "},")
