#include "lab_orders.h"

#include <cmath>

namespace {

double fit(const std::vector<double>& hs, const std::vector<double>& errors, size_t first,
           size_t last) {
    double m = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = first; i < last; ++i) {
        const double x = std::log(hs[i]), y = std::log(errors[i]);
        m += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    return (m * sxy - sx * sy) / (m * sxx - sx * sx);
}

}  // namespace

Orders measuredOrders(const std::vector<double>& hs, const std::vector<double>& errors,
                      const std::vector<double>& floors) {
    Orders o{{}, NAN, 0};
    const size_t n = hs.size();
    const auto slope = [&](size_t i) {
        return std::log(errors[i] / errors[i + 1]) / std::log(hs[i] / hs[i + 1]);
    };
    const auto shown = [&](size_t i) { return errors[i] > 0 && errors[i] < 0.1; };
    for (size_t i = 0; i + 1 < n; ++i)
        if (shown(i) && shown(i + 1)) o.slopes.push_back(slope(i));
    const auto usable = [&](size_t i) { return errors[i] > floors[i] && errors[i] < 0.1; };
    // Points first .. last - 1: from the finest usable step towards coarser
    // ones while the slopes hold still. A run that settles only at the
    // coarse end is not the asymptotic range, and gives no order.
    size_t last = n;
    while (last > 0 && !usable(last - 1)) --last;
    if (last < 3) return o;
    size_t first = last - 1;
    while (first > 0 && usable(first - 1) &&
           (first + 1 >= last || std::fabs(slope(first - 1) - slope(first)) <= 0.1))
        --first;
    if (last - first >= 3) {
        o.fitted = fit(hs, errors, first, last);
        o.fittedPoints = static_cast<int>(last - first);
    }
    return o;
}
