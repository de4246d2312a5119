/*
 * Implements statement-level functions: for-loop stepping, argument counts and checks, eval, deal
 * and clear. A loop asks forsize for its number of passes and then calls forelem with k counting
 * from 1, which writes column k into the loop variable and reuses its storage where the shapes
 * allow. The mb functions pass lists of properties to one checker, which reports through the error
 * hook. Functions with nothing to give return x_M, the same value that failed() recognises, so
 * eval uses it to mark text that it could not read.
 */
#include "arraxis/statements.h"

#include <algorithm>
#include <cstdio>

#include "arraxis/extensions.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"

inline namespace arraxis {
namespace {

// A test and the word that names it in a message, as in "mbint: a not integer".
struct Property {
    const char* word;
    int (*holds)(const M<double>&);
};

constexpr Property integer{"integer", isint}, real_valued{"real", isreal}, single{"scalar", isscalar},
    vector_shaped{"vector", isvector};

// Tests the properties in the order listed and does not stop at the first failure, so a value that
// fails two of them is reported twice if the error hook returns. The result is x_M whether or not
// the checks pass.
M<double> require(const char* assertion, const M<double>& a, std::initializer_list<Property> properties) {
    for (const Property& property : properties) {
        if (!property.holds(a)) report("%s: %s not %s", assertion, a, property.word);
    }
    return x_M;
}

// True if the variable already has the shape of one column of x: for a full x of 3 rows, 3 rows
// and 3 elements. Equal isc() matters because copy_column writes the imaginary part whenever x has
// one.
bool can_take_column(const M<double>& variable, const M<double>& x) {
    return variable.nnz == x.rows() && variable.rows() == x.rows() && !variable.issparse() && !variable.dirty() &&
           variable.isc() == x.isc();
}

// The loop over a full real row into a variable that holds one real number of its own, as it does after the first pass.
bool takes_number_in_place(const M<double>& variable, const M<double>& x, int k) {
    // The bounds on k keep the direct read of x.pr within the row; any other k goes through the
    // general path of forelem.
    return x.rows() == 1 && k >= 1 && k <= x.nnz && !x.pi && !x.issparse() && variable.nnz == 1 && !variable.pi &&
           !variable.issparse() && !variable.dirty();
}

void copy_column(const M<double>& x, int start, M<double>& column) {
    if (x.rows() == 1) {
        store_value(column, 0, stored_value(x, start));
    } else {
        // Columns are contiguous, so one block starting at the column's offset holds all its rows.
        std::copy_n(x.pr + start, x.rows(), column.pr);
        if (x.pi) std::copy_n(x.pi + start, x.rows(), column.pi);
    }
    copy_class_flags(column, x);
}

}  // namespace

double nargin() { return nargin_val; }
double nargout() { return nargout_val; }

M<double> argn(i_o_t, Mr<double> outputs, Mr<double> inputs) {
    outputs = nargout_val;
    inputs = nargin_val;
    return x_M;
}

// The upper limit is tested first. With limits 1 and 3, n = 4 gives the "too many" text, n = 0 the
// "too few" text and n = 2 an empty text. The text is only returned, not raised as an error.
M<double> nargchk(const M<double>& low, const M<double>& high, const M<double>& n) {
    return unwinding_refusals([&] {
        if (istrue(n > high)) return text_value("too many input arguments");
        return text_value(istrue(n < low) ? "too few input arguments" : "");
    });
}

// Every dimension after the first is folded into the columns: a 2 by 3 by 4 array makes 24 / 2 =
// 12 passes. No rows means no passes, which also avoids dividing by zero.
int forsize(const M<double>& x) { return x.rows() == 0 ? 0 : x.size() / x.rows(); }

void forelem(M<double>& variable, M<double>& x, int k) {
    if (takes_number_in_place(variable, x, k)) {
        *variable.pr = x.pr[k - 1];
        copy_class_flags(variable, x);
        return;
    }
    // The offsets below count elements of full storage, so a sparse x is expanded first, in the
    // caller's own variable.
    if (x.issparse()) x.getfull();
    // The 1L makes the product a long. For a 2 by 3 array, k = 3 gives start 4, the first element
    // of the last column.
    const long start = (k - 1L) * x.rows();
    if (k < 1 || start >= x.nnz) x.r(0, 0);
    if (can_take_column(variable, x)) return copy_column(x, static_cast<int>(start), variable);
    // Built with the isc() of x, so that copy_column finds an imaginary part to fill when x has
    // one.
    M<double> column(x.isc(), x.rows(), 1);
    copy_column(x, static_cast<int>(start), column);
    variable = column;
}

M<double> deal(const M<M<double>>& c) { return c.r(1); }

M<double> deal(const M<M<double>>& c, i_o_t, std::initializer_list<Mr<double>> outputs) {
    // A single cell goes to every output and k stays at 1; otherwise output n takes cell n.
    for (int k = 1; Mr<double> output : outputs) output = c.r(c.size() == 1 ? 1 : k++);
    return x_M;
}

M<double> clear() { return x_M; }

M<double> clear(M<double>& x) {
    // The text is read before x is overwritten by the empty value on the next step.
    if (x.isstr()) clear_mex(text_of(x).c_str());
    x = nop_M;
    return x_M;
}

M<double> all() { return nop_M; }

M<double> eval(const M<double>& text) {
    double re, im;
    // The count of numbers converted picks the result: "[3]" gives 3, and "[3 4]" gives the
    // complex 3+4i. Text without the opening bracket, such as "3", converts nothing and gives x_M,
    // as does empty text.
    switch (std::sscanf(text_of(text, longest_text_argument).c_str(), "[%lg %lg]", &re, &im)) {
        case 1: return re;
        case 2: return complex_scalar({re, im});
        default: return x_M;
    }
}

// The fallback is itself text and is read by the same rules, so the result is x_M when neither can
// be read.
M<double> eval(const M<double>& text, const M<double>& fallback) {
    const M<double> value = eval(text);
    return failed(value) ? eval(fallback) : value;
}

M<double> eval(const M<double>& text, i_o_t, Mr<double> value, Mr<double>) {
    // The output is assigned only on success and otherwise keeps what it held; the caller gets x_M
    // either way.
    if (const M<double> result = eval(text); !failed(result)) value = result;
    return x_M;
}

M<double> mbint(const M<double>& a) { return require(__func__, a, {integer}); }
M<double> mbintreal(const M<double>& a) { return require(__func__, a, {integer, real_valued}); }
M<double> mbintrealscalar(const M<double>& a) { return require(__func__, a, {integer, real_valued, single}); }
M<double> mbintrealvector(const M<double>& a) { return require(__func__, a, {integer, real_valued, vector_shaped}); }
M<double> mbintscalar(const M<double>& a) { return require(__func__, a, {integer, single}); }
M<double> mbintvector(const M<double>& a) { return require(__func__, a, {integer, vector_shaped}); }
M<double> mbscalar(const M<double>& a) { return require(__func__, a, {single}); }
M<double> mbvector(const M<double>& a) { return require(__func__, a, {vector_shaped}); }

M<double> inbounds() { return x_M; }
M<double> ivdep() { return x_M; }
M<double> realonly() { return x_M; }
M<double> then() { return x_M; }
M<double> echo(const M<double>&) { return x_M; }
M<double> more(const M<double>&) { return x_M; }

M<double> sim(const M<double>&, i_o_t, Mr<double>, Mr<double>, Mr<double>) { return x_M; }

M<double> sim(const M<double>&, const M<double>&, const M<double>&, const M<double>&, i_o_t, Mr<double>, Mr<double>,
              Mr<double>) {
    return x_M;
}

}  // namespace arraxis
