"""Prints values from mpmath of the function named j, y, i, k, h1, h2 or airy.

A line holds the order (or the Airy selector), the scale flag, and both parts of the argument and of the value.
"""
import sys

import mpmath as mp

ORDERS = [0, 3, -3, 0.3, -0.5, -10.5, -7.99999999999, 40.25]
ARGUMENTS = [0.5, 130, -2.5, 3 + 4j, -0.01 - 0.02j, 12j, -1 - 11j]
AIRY_ARGUMENTS = [0, 1e-7, -2e-4, 1.5, -7, 60, -99, -1e5, 3 + 4j, -20 - 0.5j]

# Each function with the logarithm of its scale factor.
FUNCTIONS = {
    "j": (mp.besselj, lambda z: -abs(z.imag)),
    "y": (mp.bessely, lambda z: -abs(z.imag)),
    "i": (lambda order, z: mp.besseli(abs(order) if order % 1 == 0 else order, z), lambda z: -abs(z.real)),
    "k": (mp.besselk, lambda z: z),
    "h1": (mp.hankel1, lambda z: -1j * z),
    "h2": (mp.hankel2, lambda z: 1j * z),
}


def show(order, scale, z, value):
    print(order, scale, z.real, z.imag, complex(value).real, complex(value).imag)


mp.mp.dps = 30
if sys.argv[1] == "airy":
    for selector in range(4):
        for z in AIRY_ARGUMENTS:
            show(selector, 0, z, (mp.airyai if selector < 2 else mp.airybi)(z, derivative=selector % 2))
else:
    function, log_scale = FUNCTIONS[sys.argv[1]]
    for order in ORDERS:
        for z in ARGUMENTS:
            value = function(order, z)
            show(order, 0, z, value)
            show(order, 1, z, value * mp.exp(log_scale(z)))
