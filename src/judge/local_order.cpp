// The measured order of a method from runs at several steps: between two
// neighbouring steps h1 > h2 with errors e1 and e2, an error C h^p gives
//     p = log(e1 / e2) / log(h1 / h2).
#include <algorithm>
#include <cmath>

#include "judge.h"

std::vector<LocalOrder> localOrders(std::vector<RunOfStep> runs) {
    std::sort(runs.begin(), runs.end(),
              [](const RunOfStep& a, const RunOfStep& b) { return a.step > b.step; });
    std::vector<LocalOrder> orders;
    for (size_t i = 1; i < runs.size(); ++i) {
        const RunOfStep& a = runs[i - 1];
        const RunOfStep& b = runs[i];
        const double steps = std::log(a.step / b.step);
        orders.push_back({a.step, b.step, std::log(a.worst.omega / b.worst.omega) / steps,
                          std::log(a.worst.attitudeDegrees / b.worst.attitudeDegrees) / steps});
    }
    return orders;
}
