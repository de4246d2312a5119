# Writes the statements of a large translated program, several thousand lines of functions, which large_unit_bench
# compiles beside the loop rows: in so large a unit the compiler inlines less than in a small one.
set(function [=[
M<double> statements_@k@(M<double> x, M<double> y, const M<double>& a) {
    M<double> s("s", 0, 0), m("m", 0, 0), t("t", 0, 0);
    s = 0;
    m = zeros(3, 3);
    for (int k = 1; k <= x.size(); ++k) {
        y(k) = a * x(k) + y(k) + @k@;
        s = s + x(k) * y(k);
        if (istrue(s > @k@)) s = s / 2;
    }
    for (int j = 1; j <= 3; ++j) {
        for (int i = 1; i <= 3; ++i) m(i, j) = m(i, j) + i * j - @k@;
    }
    t = (BR(s), sum(y), semi, max(x), min(m(c_p, 1)));
    disp(t);
    return plus(t, mtimes(m, transpose(m)));
}

]=])
set(program "// Written by bench/large_unit.cmake.\n\n")
foreach(k RANGE 1 400)
    string(REPLACE "@k@" "${k}" statements "${function}")
    string(APPEND program "${statements}")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/large_unit_statements.inc CONTENT "${program}")
target_include_directories(large_unit_bench PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
