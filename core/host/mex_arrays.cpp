// The functions through which extensions make, read and write arrays.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "arraxis/classes.h"
#include "arraxis/conversions.h"
#include "core/arrays.h"
#include "core/machine.h"
#include "core/report.h"
#include "mex.h"

namespace {

// The one class reported for arrays here. mxCreateNumericArray takes a class argument but ignores
// it.
constexpr int double_class = 6;

// Reports the problem itself, so callers just return their own failure value.
bool error_too_many_dimensions(int ndim) {
    if (ndim > max_dims) report(too_many_dimensions);
    return ndim > max_dims;
}

// Row and column count from 1 here but from 0 in sub_to_lin4: (2,3) becomes {1,2,0,0}, an element
// of the first page.
Complex tested_element(const mxArray& a, int row, int col) {
    a.r(row, col);
    return element_at(a, sub_to_lin4({row - 1, col - 1, 0, 0}, shape_of(a)));
}

}  // namespace

// Returns null after a report if there are too many dimensions or elements. Otherwise the caller
// owns the array and gives it back through mxDestroyArray.
mxArray* mxCreateNumericArray(int ndim, const int* dims, int, int complexflag) {
    if (error_too_many_dimensions(ndim)) return nullptr;
    const Shape shape = Shape::from_sizes(ndim, dims);
    return error_too_large(shape.count()) ? nullptr : new mxArray(zero_array(shape, complexflag));
}

mxArray* mxCreateDoubleMatrix(int m, int n, int complexflag) {
    return mxCreateNumericArray(2, Shape(m, n).dims, double_class, complexflag);
}

mxArray* mxCreateFull(int m, int n, int complexflag) { return mxCreateDoubleMatrix(m, n, complexflag); }

mxArray* mxCreateSparse(int m, int n, int nzmax, int complexflag) {
    const Shape shape = Shape::from_sizes(2, Shape(m, n).dims);
    if (error_too_large(shape.count())) return nullptr;
    // The room asked for is capped at the number of elements: a 2x3 matrix with nzmax 10 gets 6
    // entries. The comparison is made in double.
    mxArray* a = new mxArray(make_sparse(shape, std::min<double>(nzmax, shape.count()), complexflag));
    // Gives the entries the distinct, rising positions 0, 1, 2 and so on, with zero values, so the
    // matrix is well formed before the extension fills in its own.
    std::iota(a->ir, a->ir + a->nnz, 0);
    std::ranges::fill(real_parts(*a), 0.0);
    std::ranges::fill(imag_parts(*a), 0.0);
    return a;
}

mxArray* mxCreateString(const char* text) { return new mxArray(TM(text)); }

mxArray* mxDuplicateArray(const mxArray* a) {
    mxArray* copy = new mxArray;
    copy->deepcopy(a->isc(), *a);
    return copy;
}

// Both names delete an array made with new by the functions above; a null pointer is accepted.
void mxDestroyArray(mxArray* a) { delete a; }
void mxFreeMatrix(mxArray* a) { delete a; }

// The four data functions hand out the array's own storage, not a copy: writing through them
// changes the array, and the pointers must not be passed to mxFree.
double* mxGetPr(const mxArray* a) { return a->pr; }
void* mxGetData(const mxArray* a) { return a->pr; }
double* mxGetPi(const mxArray* a) { return a->pi; }
void* mxGetImagData(const mxArray* a) { return a->pi; }

int mxGetM(const mxArray* a) { return a->rows(); }
int mxGetN(const mxArray* a) { return a->cols(); }
const int* mxGetDimensions(const mxArray* a) { return a->dims; }
int mxGetNumberOfDimensions(const mxArray* a) { return a->ndims; }
int mxGetNumberOfElements(const mxArray* a) { return a->size(); }
// The number of stored entries stands for the capacity as well; no spare room is reported.
int mxGetNzmax(const mxArray* a) { return a->nnz; }
const char* mxGetName(const mxArray* a) { return a->name; }

// An empty array has no first value to read, so it gives 0.
double mxGetScalar(const mxArray* a) { return a->size() == 0 ? 0 : first_value(*a); }
double mxGetR(const mxArray* a, int row, int col) { return tested_element(*a, row, col).real(); }
double mxGetI(const mxArray* a, int row, int col) { return tested_element(*a, row, col).imag(); }

void mxSetR(mxArray* a, int row, int col, double value) {
    // The imaginary part is read before the element is overwritten. For a real array a plain real
    // value is assigned, so setting a real part does not bring in an imaginary one.
    const double im = mxGetI(a, row, col);
    (*a)(row, col) = a->isc() ? complex_scalar({value, im}) : mxArray(value);
}

// Assigns a complex element even when value is 0, with the present real part carried over.
void mxSetI(mxArray* a, int row, int col, double value) {
    (*a)(row, col) = complex_scalar({mxGetR(a, row, col), value});
}

int mxGetString(const mxArray* a, char* buffer, int size) {
    Mstr(*a, buffer, size);
    // Returns 1 when the text and its terminator do not fit: 5 characters need a size of 6, and a
    // size of 5 gives 1.
    return a->size() >= size;
}

int mxSetDimensions(mxArray* a, const int* dims, int ndim) {
    if (error_too_many_dimensions(ndim)) return 1;
    const Shape shape = Shape::from_sizes(ndim, dims);
    // The shape's array has max_dims entries, so all of them are passed rather than the caller's
    // ndim. The result is 0 when the requested count agrees with the array's size after the
    // reshape.
    a->reshape(max_dims, shape.dims);
    return shape.count() != a->size();
}

void mxSetLogical(mxArray* a) { a->setlogical(1); }
void mxSetString(mxArray* a) { a->setstr(1); }

// Arrays here hold doubles, so the class questions have fixed answers that ignore the argument.
// Text, logical and sparse are properties of such an array and are asked for separately below; a
// text array therefore also counts as double and numeric.
int mxGetClassID(const mxArray*) { return double_class; }
int mxIsDouble(const mxArray*) { return 1; }
int mxIsNumeric(const mxArray*) { return 1; }
int mxIsCell(const mxArray*) { return 0; }
int mxIsStruct(const mxArray*) { return 0; }
int mxIsSingle(const mxArray*) { return 0; }
int mxIsInt8(const mxArray*) { return 0; }
int mxIsInt16(const mxArray*) { return 0; }
int mxIsInt32(const mxArray*) { return 0; }
int mxIsUint8(const mxArray*) { return 0; }
int mxIsUint16(const mxArray*) { return 0; }
int mxIsUint32(const mxArray*) { return 0; }

int mxIsChar(const mxArray* a) { return a->isstr(); }
int mxIsString(const mxArray* a) { return a->isstr(); }
int mxIsComplex(const mxArray* a) { return a->isc(); }
int mxIsSparse(const mxArray* a) { return a->issparse(); }
int mxIsFull(const mxArray* a) { return !a->issparse(); }
int mxIsLogical(const mxArray* a) { return a->islogical(); }
int mxIsEmpty(const mxArray* a) { return a->size() == 0; }
int mxIsClass(const mxArray* a, const char* name) { return isa(*a, TM(name)); }

int mxIsFinite(double x) { return std::isfinite(x); }
int mxIsInf(double x) { return std::isinf(x); }
int mxIsNaN(double x) { return std::isnan(x); }
int mexIsFinite(double x) { return mxIsFinite(x); }
int mexIsInf(double x) { return mxIsInf(x); }
int mexIsNaN(double x) { return mxIsNaN(x); }

double mxGetEps() { return machine_eps; }
double mxGetInf() { return ieee_inf; }
double mxGetNaN() { return ieee_nan; }
double mexGetEps() { return machine_eps; }
double mexGetInf() { return ieee_inf; }
double mexGetNaN() { return ieee_nan; }

// These are the plain C heap functions. Nothing keeps track of the blocks, so an extension must
// free what it takes, and a failed request gives null. Arrays come from new instead and belong to
// mxDestroyArray, not mxFree.
void* mxMalloc(size_t bytes) { return std::malloc(bytes); }
void* mxCalloc(size_t count, size_t bytes) { return std::calloc(count, bytes); }
void* mxRealloc(void* block, size_t bytes) { return std::realloc(block, bytes); }
void mxFree(void* block) { std::free(block); }
