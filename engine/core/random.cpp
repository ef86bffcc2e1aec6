#include "engine/core/random.h"

namespace engine {

int Random::Range(int a, int b) {
  if (a == b) return a;
  if (a > b) std::swap(a, b), ++a, ++b;  // descending bounds: a excluded end is now a
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Rejection sampling keeps the draw uniform and the same on every platform.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = gen_(); while (r >= limit);
  return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1.
  return static_cast<float>(gen_() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    const float x = Range(-1.f, 1.f);
    const float y = Range(-1.f, 1.f);
    const Vec2 p(x, y);
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    const float x = Range(-1.f, 1.f);
    const float y = Range(-1.f, 1.f);
    const float z = Range(-1.f, 1.f);
    const Vec3 p(x, y, z);
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

}  // namespace engine
