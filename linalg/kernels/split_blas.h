// The level-1 BLAS for complex vectors that are held as a real and an imaginary array with one stride.
//
// Every argument is passed by address. With a count below 1 nothing is read or written, and a result is 0.
#pragma once

inline namespace arraxis {
namespace kernels {

// The 1-based index of the first element with the largest |re| + |im|. A NaN never wins.
int cvec_iamax(const int* n, const double* xr, const double* xi, const int* incx);

// The sum of |re| + |im|, and the Euclidean norm.
double cvec_asum(const int* n, const double* xr, const double* xi, const int* incx);
double cvec_nrm2(const int* n, const double* xr, const double* xi, const int* incx);

// y += s x and y += s conj(x).
void cvec_axpy(const int* n, const double* sr, const double* si, const double* xr, const double* xi, const int* incx,
               double* yr, double* yi, const int* incy);
void cvec_axpy_conj(const int* n, const double* sr, const double* si, const double* xr, const double* xi,
                    const int* incx, double* yr, double* yi, const int* incy);

// The parts of the sum of conj(x) y (dotc) and of x y (dotu).
double cvec_dotc_re(const int* n, const double* xr, const double* xi, const int* incx, const double* yr,
                    const double* yi, const int* incy);
double cvec_dotc_im(const int* n, const double* xr, const double* xi, const int* incx, const double* yr,
                    const double* yi, const int* incy);
double cvec_dotu_re(const int* n, const double* xr, const double* xi, const int* incx, const double* yr,
                    const double* yi, const int* incy);
double cvec_dotu_im(const int* n, const double* xr, const double* xi, const int* incx, const double* yr,
                    const double* yi, const int* incy);

// y = x, and the exchange of x and y.
void cvec_copy(const int* n, const double* xr, const double* xi, const int* incx, double* yr, double* yi,
               const int* incy);
void cvec_swap(const int* n, double* xr, double* xi, const int* incx, double* yr, double* yi, const int* incy);

// x *= s for a real and for a complex s.
void cvec_rscal(const int* n, const double* s, double* xr, double* xi, const int* incx);
void cvec_scal(const int* n, const double* sr, const double* si, double* xr, double* xi, const int* incx);

// Every element of a complex or a real vector becomes s.
void cvec_set(const int* n, const double* sr, const double* si, double* xr, double* xi, const int* incx);
void vec_set(const int* n, const double* s, double* x, const int* incx);

// Every element becomes 0; a stride of 0 writes nothing.
void vec_zero(const int* n, double* x, const int* incx);

// The sum of x y, and y += a x, for contiguous real vectors.
double dot_unit(const int* n, const double* x, const double* y);
void axpy_unit(const int* n, const double* a, const double* x, double* y);

}  // namespace kernels
}  // namespace arraxis
