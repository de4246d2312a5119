// The classes of characters, and changes of case.
#include "arraxis/strings.h"
#include "core/pool.h"
#include "core/report.h"
#include "textio/strings/characters.h"

// Applies a function of one character code to the elements of an array. mapped() does the work on
// a deep copy, so the argument stays unchanged. class_mask() turns the answers into a logical
// array, while in_case() keeps the class of its input. The public functions only choose the
// predicate or the change of case, and the cell forms apply in_case() to each element.
inline namespace arraxis {
namespace {

// Every function here maps 0 to 0, so a sparse array can stay sparse.
template <auto function>
M<double> mapped(const M<double>& x, bool complex) {
    return unwinding_refusals([&] {
        M<double> result;
        result.deepcopy(complex, x);
        for (double& code : real_parts(result)) code = function(code);
        // A predicate can turn a stored code into 0, as is_upper_case does with 'a', so the sparse
        // form has to be brought up to date.
        if (result.issparse()) result.resparse();
        return result;
    });
}

template <auto belongs>
M<double> class_mask(const M<double>& x) {
    M<double> result = mapped<belongs>(x, false);
    // The result began as a copy of what may be a text, so the text flag must go before the
    // answers count as logical.
    result.setstr(0);
    result.setlogical(1);
    return result;
}

template <auto change>
M<double> in_case(const M<double>& s) {
    // Only real parts are changed; a complex input keeps its imaginary part.
    M<double> result = mapped<change>(s, s.isc());
    copy_class_flags(result, s);
    return result;
}

}  // namespace

M<double> isletter(const M<double>& x) { return class_mask<is_letter>(x); }
M<double> islower(const M<double>& x) { return class_mask<is_lower_case>(x); }
M<double> isupper(const M<double>& x) { return class_mask<is_upper_case>(x); }
M<double> isspace(const M<double>& x) { return class_mask<is_white_space>(x); }

M<double> lower(const M<double>& s) { return in_case<to_lower_case>(s); }
M<double> upper(const M<double>& s) { return in_case<to_upper_case>(s); }
M<M<double>> lower(const M<M<double>>& c) {
    return unwinding_refusals([&] { return map_elements(c, in_case<to_lower_case>); });
}
M<M<double>> upper(const M<M<double>>& c) {
    return unwinding_refusals([&] { return map_elements(c, in_case<to_upper_case>); });
}

}  // namespace arraxis
