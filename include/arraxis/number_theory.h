// Permutations, combinations, primes, common divisors and rational approximations.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// All permutations of the elements, one in each row, from the reversed order to the given one.
M<double> perms(const M<double>& v);

// The binomial coefficient of a scalar; of several elements, all their combinations of k, one in each row.
M<double> nchoosek(const M<double>& v, const M<double>& k);

// The prime factors of a scalar, in ascending order; a number below 2 or with a fraction is returned as it is.
M<double> factor(const M<double>& n);

// The row of the primes up to n.
M<double> primes(const M<double>& n);

// 1 for each element that is a prime and 0 for any other, as plain numbers.
M<double> isprime(const M<double>& x);

// The greatest common divisors g of two arrays with equally many elements, and c and d with g = c .* a + d .* b.
M<double> gcd(M<double> a, M<double> b);
M<double> gcd(M<double> a, M<double> b, i_o_t, Mr<double> g, Mr<double> c, Mr<double> d);

// The least common multiples of two arrays of one size, with the sign of a .* b.
M<double> lcm(M<double> a, M<double> b);

// Whole numbers with n ./ d within the tolerance of x; by default that is 1e-6 times the sum of the finite magnitudes.
M<double> rat(M<double> x, i_o_t, Mr<double> n, Mr<double> d);
M<double> rat(M<double> x, M<double> tolerance, i_o_t, Mr<double> n, Mr<double> d);

}  // namespace arraxis
#pragma GCC visibility pop
