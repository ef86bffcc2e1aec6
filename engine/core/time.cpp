#include "engine/core/time.h"

namespace engine {

namespace {
// A frame never feeds more than this many scaled seconds to physics (a stall must not
// turn into hundreds of catch-up ticks).
constexpr double kMaxPhysicsCatchUp = 1.0 / 3.0;
// Tolerance for float steps that do not add up exactly (1.1 / 60 over 1.1 / 60).
constexpr double kStepTolerance = 1e-4;
}  // namespace

void Time::BeginFrame(float realDelta) {
  ++frame_;
  realDelta_ = realDelta;
  delta_ = realDelta * scale_;
  realNow_ += realDelta;
  now_ += delta_;
  history_[historyNext_] = delta_;
  historyNext_ = (historyNext_ + 1) % kSmoothFrames;
  if (historyCount_ < kSmoothFrames) ++historyCount_;
  float sum = 0;
  for (int i = 0; i < historyCount_; ++i) sum += history_[i];
  smoothDelta_ = sum / historyCount_;
  double add = delta_;
  if (add > kMaxPhysicsCatchUp) add = kMaxPhysicsCatchUp;
  accumulator_ += add;
}

bool Time::PhysicsTickDue() const {
  return scale_ > 0 && accumulator_ >= physicsStep_ * (1.0 - kStepTolerance);
}

void Time::ConsumePhysicsTick() {
  accumulator_ -= physicsStep_;
  if (accumulator_ < 0) accumulator_ = 0;
}

}  // namespace engine
