#pragma once

#include <span>

namespace engine {

// target - sum(a[k] * x[k]), accumulated as if in twice the working precision and rounded once
// at the end (the Dot2 scheme of Ogita, Rump and Oishi). std::fma gives each product's rounding
// error exactly, which keeps this portable where long double is no wider than double. a and x
// have the same length.
double compensatedResidual(double target, std::span<const double> a, std::span<const double> x);

} // namespace engine
