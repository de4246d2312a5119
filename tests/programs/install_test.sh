#!/usr/bin/env bash
# Usage: install_test.sh BUILD_DIRECTORY
# Installs, moves the installed tree, and builds and runs a program against it through CMake and through pkg-config.
set -euo pipefail
outside=$(cd "$(dirname "$0")/outside" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$1" --prefix "$scratch/first" >/dev/null
cd "$scratch"
mv first moved

cmake -S "$outside" -B with_cmake -G Ninja -DCMAKE_PREFIX_PATH="$scratch/moved" --log-level=WARNING
cmake --build with_cmake

PKG_CONFIG_PATH=$(find "$scratch/moved" -name pkgconfig)
export PKG_CONFIG_PATH
read -ra flags < <(pkg-config --cflags --libs arraxis)
g++ "$outside/program.cc" "${flags[@]}" -Wl,-rpath,"$(pkg-config --variable=libdir arraxis)" -o with_pkg_config

for program in with_cmake/program ./with_pkg_config; do
    rm -f picture.png
    [[ $("$program") == "  1.266" && -s picture.png ]]
done
