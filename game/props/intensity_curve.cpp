// Reading a light curve between its keys.
#include "game/props/intensity_curve.h"

#include <algorithm>

// Sorts the keys once at construction, keeping the given order among equal times, so that Evaluate
// can find the surrounding pair by binary search.
IntensityCurve::IntensityCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float IntensityCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The returns above leave t strictly between the first and last times, so both next and the
    // key before it exist.
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    // Keys (0, 1) and (1, 3) at t 0.25 give 1.5.
    return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
}
