#pragma once
// One seeded random source for the whole game: same seed and same input give the same game.
// The two range rules: float ranges include both ends, int ranges exclude the upper end.
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : m_engine(seed) {}
  void Seed(uint64_t seed) { m_engine.seed(seed); }

  // Uniform in [min, max]; with max < min the bounds are swapped.
  float Range(float min, float max) {
    if (max < min) std::swap(min, max);
    double u = double(m_engine()) / double(std::mt19937_64::max());
    return float(min + (double(max) - double(min)) * u);
  }
  // Uniform in [min, max); returns min when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    return int(int64_t(min) + int64_t(m_engine() % span));
  }
  // Uniform in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 m_engine;
};

}  // namespace eng
