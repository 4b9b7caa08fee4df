// Measured orders from a sequence of halved steps: the local slopes
// log2(e(h) / e(h/2)) and a least-squares fit over the asymptotic range
// only.
#pragma once

#include <vector>

struct Orders {
    std::vector<double> slopes;  // between successive steps whose errors are both in (0, 0.1)
    double fitted;               // NAN when no range qualifies
    int fittedPoints;            // errors the fit used
};

// The fit takes the run of successive steps that ends at the finest step
// whose error lies between its floor (set well above round-off) and 0.1,
// going coarser while the errors stay so and the local slopes hold still,
// each within 0.1 of the next finer one; three points at least.
Orders measuredOrders(const std::vector<double>& hs, const std::vector<double>& errors,
                      const std::vector<double>& floors);
