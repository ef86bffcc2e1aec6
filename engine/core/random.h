// The engine's seedable random source, with the draws the game uses.
#pragma once

#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed) { gen_.seed(seed); }

  // Whole number from a (included) to b (excluded); equal bounds return a.
  int Range(int a, int b);
  // Real number from a to b, both ends included.
  float Range(float a, float b);
  // A plain random value from 0 to 1, both included.
  float Value();
  // A uniformly random point inside the unit disc / unit sphere.
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
