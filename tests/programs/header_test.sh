#!/usr/bin/env bash
# Compiles the public headers before and after those whose names they overload, without a warning.
set -euo pipefail
include=$(dirname "$0")/../../include

ours=$(printf '#include "%s"\n' arraxis.h mex.h)
others=$(printf '#include <%s>\n' cmath cstdio cstdlib cstring math.h unistd.h armadillo)
use='M<double> f(const M<double>& x) { return sin(x) * pi + std::sin(1.0) + abs(x(1)) + round(x) + strcmp("a", "b"); }'

for program in "$ours"$'\n'"$others" "$others"$'\n'"$ours"; do
    g++ -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I"$include" -x c++ - <<<"$program"$'\n'"$use"
done
gcc -std=c99 -Wall -Wextra -pedantic -Werror -fsyntax-only -I"$include" -x c - <<<'#include "mex.h"'
