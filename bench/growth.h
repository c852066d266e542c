#pragma once

// Growth of a sampled quantity (resident memory, heap in use) over a soak run: the slope of a
// least-squares line through the samples, over the whole run and over each of its halves
// (growth that levels off shows as a smaller second slope).

#include <span>

namespace benchsupport {

struct Growth {
    double whole = 0;
    double firstHalf = 0;
    double secondHalf = 0;
};

// Slope of the least-squares line through the points (x[i], y[i]); 0 with fewer than two points
// or when every x is the same.
double leastSquaresSlope(std::span<const double> x, std::span<const double> y);

// The slope over all the points and over the first and the second half of them, each multiplied
// by `scale` (e.g. samples per hour).
Growth growthOf(std::span<const double> x, std::span<const double> y, double scale = 1.0);

}  // namespace benchsupport
