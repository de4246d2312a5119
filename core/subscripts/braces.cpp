// Reading and writing one element through subscripts in braces.

#include <cmath>

#include "core/report.h"
#include "core/subscripts/selection.h"

inline namespace arraxis {
namespace {

using Numbers = std::array<double, max_dims>;

template <class T>
bool error_several_elements(const Ms<T>& reference) {
    const auto single = [](const M<double>* subscript) { return subscript->size() <= 1; };
    if (std::ranges::all_of(subscripts_of(reference), single)) return false;
    std::string names;
    for (const M<double>* subscript : subscripts_of(reference)) {
        names.append(names.empty() ? "" : ",").append(name_or_unknown(subscript->name));
    }
    report("%s{%s} : indexed more than one element", *reference.base, names);
    return true;
}

template <class T>
Numbers numbers_of(const Ms<T>& reference) {
    Numbers numbers{1, 1, 1, 1};
    for (int dim = 0; dim < reference.nidx; ++dim) numbers[dim] = first_value(*reference.idx[dim]);
    return numbers;
}

// The linear position of an element; one that the array does not have ends the process, as with r().
template <class T>
int tested_position(const M<T>& array, int subscripts, const Numbers& numbers) {
    const auto [row, col, page, volume] = numbers;
    if (subscripts == 0) array.r();
    if (subscripts == 1) array.r(row);
    if (subscripts == 2) array.r(row, col);
    if (subscripts >= 3) array.r(row, col, volume >= 1 && volume <= array.dims[3] ? page : 0);
    Subscripts sub;
    std::ranges::transform(numbers, sub.begin(), Sr<T>::position_of);
    return sub_to_lin4(sub, shape_of(array));
}

double element_of(const M<double>& array, int position) { return element_at(array, position).real(); }
M<double> element_of(const M<M<double>>& cell, int position) { return cell.pr[position]; }

// A 1-by-1 array of the element, even of an empty one.
M<double> holding(double element) { return element; }
M<M<double>> holding(const M<double>& element) { return cell_of({element}); }

}  // namespace

template <class T>
Ms<T>::operator T() const {
    const M<T>& array = *this->base;
    const auto empty = [](const M<double>* subscript) { return subscript->size() == 0; };
    if (std::ranges::any_of(subscripts_of(*this), empty)) return T();
    if (error_several_elements(*this)) return element_of(array, tested_position(array, 0, {1, 1, 1, 1}));
    return element_of(array, tested_position(array, this->nidx, numbers_of(*this)));
}

template <class T>
void Ms<T>::operator=(T element) {
    M<T>& array = *this->base;
    if (this->nidx == 0) return void(array = M<T>(element));
    if (error_several_elements(*this)) return;
    Numbers numbers = numbers_of(*this);
    for (double& number : numbers) number = std::isnan(number) ? 0 : std::round(number);
    if (std::ranges::min(numbers) < 1) tested_position(array, this->nidx, numbers);

    Sr<T> target(array, numbers[0], numbers[1], numbers[2], numbers[3]);
    target.nidx = this->nidx;
    target = holding(element);
}

template class Ms<double>;
template class Ms<M<double>>;

}  // namespace arraxis
