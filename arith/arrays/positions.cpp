// Conversions between subscripts and linear positions.

#include <vector>

#include "arraxis/elementwise.h"
#include "arraxis/operators.h"
#include "arraxis/sizes.h"
#include "core/pool.h"
#include "core/report.h"

// Converts linear positions to one subscript per dimension and back, all of them 1-based. The
// ind2sub overloads pass their outputs as a list to one loop that splits off a dimension at a time
// from the first, while sub2ind recurses to the last subscript and multiplies its way back.
inline namespace arraxis {
namespace {

M<double> give_subscripts(const M<double>& siz, const M<double>& positions, std::initializer_list<Mr<double>> outputs) {
    return unwinding_refusals([&] {
        std::vector<M<double>> subscripts;
        M<double> rest = positions - one_M;
        // Stops one short of the outputs, since the last one takes all that remains. With sizes [3
        // 4], position 8 gives rest 7, so the row is mod(7, 3) + 1 = 2 and the column floor(7 / 3)
        // + 1 = 3.
        for (std::size_t dim = 1; dim < outputs.size(); ++dim) {
            const M<double> size = siz(dim);
            subscripts.push_back(mod(rest, size) + one_M);
            rest = floor(rdivide(rest, size));
        }
        subscripts.push_back(rest + one_M);
        // Outputs are written only after every subscript is known, so siz is no longer being read
        // by then.
        for (int k = 0; Mr<double> output : outputs) output = subscripts[k++];
        return x_M;
    });
}

// The linear positions, within the dimensions from the 1-based dim onwards, of one subscript for each of those.
M<double> positions_of(const M<double>&, int, const M<double>& last) { return last; }

template <class... Later>
M<double> positions_of(const M<double>& siz, int dim, const M<double>& first, const Later&... later) {
    const M<double> slices = positions_of(siz, dim + 1, later...);
    if (failed(slices)) return x_M;
    // For sizes [3 4 2] and subscripts (2, 3, 2), the inner call gives 3 + 4 * (2 - 1) = 7, and
    // this one 2 + 3 * (7 - 1) = 20. The size of the last dimension is not read.
    return first + times(siz(dim), slices - one_M);
}

}  // namespace

M<double> ind2sub(const M<double>&) { return nop_M; }
M<double> ind2sub(const M<double>&, i_o_t, Mr<double>) { return nop_M; }
M<double> ind2sub(const M<double>&, i_o_t, Mr<double>, Mr<double>) { return nop_M; }
M<double> ind2sub(const M<double>&, i_o_t, Mr<double>, Mr<double>, Mr<double>) { return nop_M; }
M<double> ind2sub(const M<double>&, i_o_t, Mr<double>, Mr<double>, Mr<double>, Mr<double>) { return nop_M; }
// With no second output to split off, the position is its own subscript.
M<double> ind2sub(const M<double>&, M<double> ndx) { return ndx; }

M<double> ind2sub(const M<double>& siz, M<double> ndx, i_o_t, Mr<double> i, Mr<double> j) {
    return give_subscripts(siz, ndx, {i, j});
}
M<double> ind2sub(const M<double>& siz, M<double> ndx, i_o_t, Mr<double> i, Mr<double> j, Mr<double> k) {
    return give_subscripts(siz, ndx, {i, j, k});
}
M<double> ind2sub(const M<double>& siz, M<double> ndx, i_o_t, Mr<double> i, Mr<double> j, Mr<double> k, Mr<double> l) {
    return give_subscripts(siz, ndx, {i, j, k, l});
}

M<double> sub2ind(const M<double>&) { return nop_M; }
M<double> sub2ind(const M<double>&, const M<double>& i) { return i; }
M<double> sub2ind(const M<double>& siz, const M<double>& i, const M<double>& j) { return positions_of(siz, 1, i, j); }
M<double> sub2ind(const M<double>& siz, const M<double>& i, const M<double>& j, const M<double>& k) {
    return positions_of(siz, 1, i, j, k);
}
M<double> sub2ind(const M<double>& siz, const M<double>& i, const M<double>& j, const M<double>& k,
                  const M<double>& l) {
    return positions_of(siz, 1, i, j, k, l);
}

}  // namespace arraxis
