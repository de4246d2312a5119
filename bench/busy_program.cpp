// A program that computes for one second on plain numbers, after one product of order 2000 if it is asked for one.
#include <chrono>
#include <cstring>

#include "arraxis.h"

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    initM();
    if (argc > 1 && std::strcmp(argv[1], "product") == 0) {
        const M<double> a = randM(2000, 2000), b = randM(2000, 2000);
        const M<double> c = a * b;
    }
    volatile double sum = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {
        for (int k = 0; k < 100000; ++k) sum = sum + 1e-9 * k;
    }
    exitM();
}
