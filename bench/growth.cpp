/*
 * Fits least-squares lines to paired samples: leastSquaresSlope gets one slope from four running
 * sums, and growthOf calls it three times, on all points and on each half of them, multiplying
 * each slope by the scale.
 */
#include "growth.h"

#include <algorithm>

namespace benchsupport {

double leastSquaresSlope(std::span<const double> x, std::span<const double> y) {
    const std::size_t count = std::min(x.size(), y.size());
    if (count < 2) {
        return 0;
    }
    const double n = static_cast<double>(count);
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    // d is zero only when every x is equal, e.g. x = {3, 3}: 2 * 18 - 36 = 0, and then the slope
    // is given as 0 instead of dividing.
    const double d = n * sxx - sx * sx;
    return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

Growth growthOf(std::span<const double> x, std::span<const double> y, double scale) {
    const std::size_t count = std::min(x.size(), y.size());
    // With an odd count the second half takes the extra point: 5 points split into 2 and 3.
    const std::size_t half = count / 2;
    Growth growth;
    growth.whole = leastSquaresSlope(x.first(count), y.first(count)) * scale;
    growth.firstHalf = leastSquaresSlope(x.first(half), y.first(half)) * scale;
    growth.secondHalf =
        leastSquaresSlope(x.subspan(half, count - half), y.subspan(half, count - half)) * scale;
    return growth;
}

}  // namespace benchsupport
