/*
 * Derives each processor's load from the growth of its busy and total counters, with one result
 * per entry of the later sample.
 */
#include "monitoring/cpu_times.h"

#include <cmath>

namespace nerova {

std::vector<float> cpu_loads(const std::vector<CpuTimes>& before, const std::vector<CpuTimes>& after) {
    std::vector<float> loads(after.size(), 0.0F);
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
        // The counters are unsigned: one that went backwards would wrap to a huge difference, so
        // its load stays 0.
        if (after[i].total <= before[i].total || after[i].busy < before[i].busy) continue;
        const double busy = static_cast<double>(after[i].busy - before[i].busy);
        const double total = static_cast<double>(after[i].total - before[i].total);
        loads[i] = static_cast<float>(std::fmin(100.0, 100.0 * busy / total));
    }
    return loads;
}

}  // namespace nerova
