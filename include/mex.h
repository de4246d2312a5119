/* The interface of extensions: shared libraries, written in C or C++, that a program calls through call_mex. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
#include "arraxis/value.h"
typedef M<double> mxArray;
#define MEX_ANY_ARGUMENTS ...
extern "C" {
#else
typedef struct mxArray mxArray;
#define MEX_ANY_ARGUMENTS
#endif

#pragma GCC visibility push(default)

/* What an extension defines: it reads nrhs arrays from prhs and puts nlhs new ones into plhs. */
void mexFunction(int nlhs, mxArray** plhs, int nrhs, mxArray** prhs);

/* New arrays of zeros, which belong to the caller; null after an error. The class is always double. */
mxArray* mxCreateDoubleMatrix(int m, int n, int complexflag);
mxArray* mxCreateFull(int m, int n, int complexflag);
mxArray* mxCreateNumericArray(int ndim, const int* dims, int classid, int complexflag);

/* A new sparse array whose first nzmax elements are stored zeros. */
mxArray* mxCreateSparse(int m, int n, int nzmax, int complexflag);

/* A new character row, and a new copy that shares nothing. */
mxArray* mxCreateString(const char* text);
mxArray* mxDuplicateArray(const mxArray* a);

/* Delete an array; null is ignored. */
void mxDestroyArray(mxArray* a);
void mxFreeMatrix(mxArray* a);

/* The stored real parts, and the imaginary parts or null. Other variables may share those of an input. */
double* mxGetPr(const mxArray* a);
void* mxGetData(const mxArray* a);
double* mxGetPi(const mxArray* a);
void* mxGetImagData(const mxArray* a);

/* The first size, the second, and all four. */
int mxGetM(const mxArray* a);
int mxGetN(const mxArray* a);
const int* mxGetDimensions(const mxArray* a);

/* The numbers of dimensions, of elements and of stored elements. */
int mxGetNumberOfDimensions(const mxArray* a);
int mxGetNumberOfElements(const mxArray* a);
int mxGetNzmax(const mxArray* a);

/* The variable's name, or null. */
const char* mxGetName(const mxArray* a);

/* The real part of the first element, or 0. */
double mxGetScalar(const mxArray* a);

/* Read and write the parts of an element by 1-based subscripts; one out of range ends the process. */
double mxGetR(const mxArray* a, int row, int col);
double mxGetI(const mxArray* a, int row, int col);
void mxSetR(mxArray* a, int row, int col, double value);
void mxSetI(mxArray* a, int row, int col, double value);

/* Writes the characters as a terminated text; gives 1 when it had to cut them. */
int mxGetString(const mxArray* a, char* buffer, int size);

/* Gives the same elements other sizes; gives 1 after an error. */
int mxSetDimensions(mxArray* a, const int* dims, int ndim);

/* Make the array a mask, or text. */
void mxSetLogical(mxArray* a);
void mxSetString(mxArray* a);

/* Every array is of the class double, number 6, and is numeric. */
int mxGetClassID(const mxArray* a);
int mxIsDouble(const mxArray* a);
int mxIsNumeric(const mxArray* a);

/* Always 0. */
int mxIsCell(const mxArray* a);
int mxIsStruct(const mxArray* a);
int mxIsSingle(const mxArray* a);
int mxIsInt8(const mxArray* a);
int mxIsInt16(const mxArray* a);
int mxIsInt32(const mxArray* a);
int mxIsUint8(const mxArray* a);
int mxIsUint16(const mxArray* a);
int mxIsUint32(const mxArray* a);

/* The kind of an array. */
int mxIsChar(const mxArray* a);
int mxIsString(const mxArray* a);
int mxIsComplex(const mxArray* a);
int mxIsSparse(const mxArray* a);
int mxIsFull(const mxArray* a);
int mxIsLogical(const mxArray* a);
int mxIsEmpty(const mxArray* a);
int mxIsClass(const mxArray* a, const char* name);

/* The kind of a number. */
int mxIsFinite(double x);
int mxIsInf(double x);
int mxIsNaN(double x);
int mexIsFinite(double x);
int mexIsInf(double x);
int mexIsNaN(double x);

/* The values of eps, Inf and NaN. */
double mxGetEps(void);
double mxGetInf(void);
double mxGetNaN(void);
double mexGetEps(void);
double mexGetInf(void);
double mexGetNaN(void);

/* The C library's allocation: nothing is freed when the extension returns. */
void* mxMalloc(size_t bytes);
void* mxCalloc(size_t count, size_t bytes);
void* mxRealloc(void* block, size_t bytes);
void mxFree(void* block);

/* Raise an error when the condition is 0. */
void mxAssert(int condition, const char* message);
void mxAssertS(int condition, const char* message);

/* Reports through the default error hook, whichever is installed, and then leaves the running extension. */
void mexErrMsgTxt(const char* message);

/* Issues a warning. */
void mexWarnMsgTxt(const char* message);

/* Serves only the function "double", whose result shares the data of its input; gives 1 after an error. */
int mexCallMATLAB(int nlhs, mxArray** plhs, int nrhs, mxArray** prhs, const char* name);

/* These have no effect. */
void mexAddFlops(int count);
int mexAtExit(void (*function)(void));

/* These take any arguments, raise the error that they are not available, and give 0 or null. */
/* clang-format off */
#define MEX_UNAVAILABLE_FUNCTIONS(F) \
    F(int, mexEvalString) F(mxArray*, mexGet) F(mxArray*, mexGetArray) F(int, mexGetFull) F(mxArray*, mexGetGlobal) \
    F(mxArray*, mexGetMatrix) F(mxArray*, mexGetMatrixPtr) F(int, mexIsGlobal) F(int, mexIsLocked) F(int, mexLock) \
    F(int, mexMakeArrayPersistent) F(int, mexMakeMemoryPersistent) F(int, mexPrintf) F(int, mexPutArray) \
    F(int, mexPutFull) F(int, mexPutMatrix) F(int, mexSet) F(int, mexSetTrapFlag) F(int, mexUnlock) \
    F(char*, mxArrayToString) F(int, mxCalcSingleSubscript) F(mxArray*, mxCreateCellArray) \
    F(mxArray*, mxCreateCellMatrix) F(mxArray*, mxCreateCharArray) F(mxArray*, mxCreateCharMatrixFromStrings) \
    F(mxArray*, mxCreateStructArray) F(mxArray*, mxCreateStructMatrix) F(mxArray*, mxGetCell) \
    F(const char*, mxGetClassName) F(int, mxGetElementSize) F(mxArray*, mxGetField) F(mxArray*, mxGetFieldByNumber) \
    F(const char*, mxGetFieldNameByNumber) F(int, mxGetFieldNumber) F(int*, mxGetIr) F(int*, mxGetJc) \
    F(int, mxGetNumberOfFields) F(int, mxIsFromGlobalWS) F(int, mxSetAllocFcns) F(int, mxSetCell) \
    F(int, mxSetClassName) F(int, mxSetData) F(int, mxSetField) F(int, mxSetFieldByNumber) F(int, mxSetImagData) \
    F(int, mxSetIr) F(int, mxSetJc) F(int, mxSetM) F(int, mxSetN) F(int, mxSetName) F(int, mxSetNzmax) \
    F(int, mxSetPi) F(int, mxSetPr)
/* clang-format on */

#define MEX_DECLARE(result, name) result name(MEX_ANY_ARGUMENTS);
MEX_UNAVAILABLE_FUNCTIONS(MEX_DECLARE)
#undef MEX_DECLARE

#pragma GCC visibility pop

#ifdef __cplusplus
}
#endif
