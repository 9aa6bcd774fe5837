// A curve of a light's intensity over one cycle: keys of (time, value) joined
// by straight lines, flat before the first key and after the last.
#pragma once

#include <vector>

class IntensityCurve {
  public:
    struct Key {
        float time;
        float value;
    };
    IntensityCurve() = default;
    /// Keys in rising time order (unsorted keys are sorted here).
    explicit IntensityCurve(std::vector<Key> keys);
    float Evaluate(float t) const;
    const std::vector<Key>& keys() const { return keys_; }

  private:
    std::vector<Key> keys_;
};
