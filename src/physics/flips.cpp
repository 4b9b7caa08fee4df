// Flips, counted as the middle axis turns over.
#include "flips.h"

void countFlip(FlipCount& count, double share) {
    const int now = share > 0.5 ? 1 : (share < -0.5 ? -1 : 0);
    if (now == 0 || now == count.side) {
        return;
    }
    if (count.side != 0) {
        if (count.flips == 0) {
            count.firstFlip = count.lastZero;
        }
        ++count.flips;
    }
    count.side = now;
}
