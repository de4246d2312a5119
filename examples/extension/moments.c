/* An extension in C: [mean, deviations] = moments(x).
 *
 *     gcc -shared -fPIC -Iinclude moments.c -o moments_talvor.dll
 */
#include "mex.h"

void mexFunction(int nlhs, mxArray** plhs, int nrhs, mxArray** prhs) {
    if (nrhs != 1 || mxIsEmpty(prhs[0]) || mxIsSparse(prhs[0])) mexErrMsgTxt("moments: one full array expected");

    const double* x = mxGetPr(prhs[0]);
    const int count = mxGetNumberOfElements(prhs[0]);
    double mean = 0;
    for (int k = 0; k < count; ++k) mean += x[k] / count;
    plhs[0] = mxCreateDoubleMatrix(1, 1, 0);
    mxSetR(plhs[0], 1, 1, mean);

    if (nlhs < 2) return;
    plhs[1] = mxDuplicateArray(prhs[0]);
    for (int k = 0; k < count; ++k) mxGetPr(plhs[1])[k] -= mean;
}
