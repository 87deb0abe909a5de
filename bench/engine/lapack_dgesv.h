#pragma once

// Reference LAPACK's general solver (Debian liblapack-dev), the baseline the elimination is
// measured against. Column-major A, overwritten by its LU factors; b overwritten by x.
extern "C" void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv,
                       double* b, const int* ldb, int* info);
