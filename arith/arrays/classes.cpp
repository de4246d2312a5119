/*
 * Makes cell arrays, turns text into cells, and answers questions about class names. Whether a
 * value is a cell array is settled by overload at compile time, while text and sparse storage are
 * asked of the value at run time. The functions that take a function argument hand it on
 * unchanged. Sizes go through matrix_shape_as_zeros(), so cell arrays follow the same size rules
 * as zeros().
 */
#include "arraxis/classes.h"

#include "arith/arrays/arguments.h"
#include "arraxis/conversions.h"
#include "arraxis/predicates.h"
#include "arraxis/strings.h"
#include "core/pool.h"
#include "core/text.h"

inline namespace arraxis {
namespace {

constexpr int longest_class_name = 2047;

}  // namespace

// One argument serves as both sizes, so cell(3) is 3-by-3.
M<M<double>> cell(const M<double>& m) { return cells(m, m); }
M<M<double>> cell(const M<double>& m, const M<double>& n) { return cells(m, n); }
M<M<double>> cells(const M<double>& m) { return cells(m, m); }

M<M<double>> cells(M<double> m, M<double> n) {
    // A refused shape becomes 0-by-0 here, so the caller still gets a cell array, an empty one.
    return unwinding_refusals([&] { return make_array<M<double>>(matrix_shape_as_zeros(m, n).value_or(Shape(0, 0))); });
}

M<M<double>> cellstr(const M<M<double>>& c) { return c; }

M<M<double>> cellstr(const M<double>& s) {
    return unwinding_refusals([&]() -> M<M<double>> {
        M<M<double>> result(0, s.rows(), 1);
        // Rows count from 1 here; three rows of text give a 3-by-1 cell array, each cell without
        // its trailing blanks.
        for (int row = 1; row <= s.rows(); ++row) *result.addr(row) = deblank(s(row, c_p));
        return result;
    });
}

M<M<double>> cell_from_array(int n, M<double>* values[]) {
    M<M<double>> result(0, 1, n);
    for (int k = 0; k < n; ++k) {
        // A null pointer is skipped, and its cell keeps what the constructor gave it.
        if (values[k]) result.pr[k] = *values[k];
    }
    return result;
}

int iscellstr(const M<double>&) { return 0; }
int iscellstr(const M<M<double>>& c) { return isstr(c); }

int isa(const M<double>&) { return 0; }
int isa(const M<M<double>>&, const M<double>& class_name) { return text_of(class_name, longest_class_name) == "cell"; }

int isa(const M<double>& x, const M<double>& class_name) {
    const std::string name = text_of(class_name, longest_class_name);
    // Every value that is not a cell array counts as "double", so text answers to two names.
    return name == "double" || (name == "char" && x.isstr()) || (name == "sparse" && x.issparse());
}

// Text is tested before sparse storage, so one name comes back even where isa() accepts several.
M<double> mclass(const M<double>& x) { return TM(x.isstr() ? "char" : x.issparse() ? "sparse" : "double"); }
M<double> mclass(const M<M<double>>&) { return TM("cell"); }
M<double> mchar(const M<M<double>>& c) { return str2mat(c); }

M<double> mlogical(const M<double>& x) {
    M<double> result = x;
    result.setlogical(1);
    return result;
}

M<double> formula(const M<double>& f) { return f; }
M<double> minline(const M<double>& f) { return f; }
M<double> minline(const M<double>& f, const M<double>&) { return f; }
M<double> inlinefcn(const M<double>& f) { return f; }
M<double> inlinefcn(const M<double>& f, const M<double>&) { return f; }
M<double> fcnchk(const M<double>& f, const M<double>&) { return f; }

M<double> fcnchk(const M<double>& f, const M<double>&, i_o_t, Mr<double> checked, Mr<double> message) {
    const M<double> function = f;  // f may be the variable behind message
    message = TM("");
    checked = function;
    return x_M;
}

M<double> prefcnchk(const M<double>& f, const M<double>& a, const M<double>&, const M<double>&, i_o_t,
                    Mr<double> checked, Mr<double> message) {
    return fcnchk(f, a, i_o, checked, message);
}

}  // namespace arraxis
