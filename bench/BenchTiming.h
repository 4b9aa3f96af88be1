#pragma once
// Timing for the references the benchmarks print beside their figures (memcpy, a peer
// library), so that figures compare as ratios on a noisy machine.

#include <algorithm>
#include <chrono>
#include <functional>

namespace kovra::bench {

/// The best time per call over five batches of `callsPerBatch` calls, after one warm-up call.
inline double SecondsPerCall(const std::function<void()>& call, int callsPerBatch = 8) {
    call();
    double best = 1e9;
    for (int batch = 0; batch < 5; ++batch) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < callsPerBatch; ++i) call();
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count() / callsPerBatch);
    }
    return best;
}

}  // namespace kovra::bench
