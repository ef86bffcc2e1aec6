// The engine's clocks: game clock speed, frame times and the physics step.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  // Screen sleep settings: never dim, or follow the system's setting.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  // Game clock speed: 0 frozen, 1 normal, above 1 faster.
  float Scale() const { return scale_; }
  void SetScale(float s) { scale_ = s < 0 ? 0 : s; }

  // Scaled length of this frame in seconds (inside a physics tick: the physics step).
  float Delta() const { return inPhysicsTick_ ? physicsStep_ : delta_; }
  // Real length of this frame in seconds, independent of the clock speed.
  float RealDelta() const { return realDelta_; }
  // Running average of recent scaled frame times, in seconds.
  float SmoothDelta() const { return smoothDelta_; }

  // Length of one physics tick in scaled seconds (default 1/60).
  float PhysicsStep() const { return physicsStep_; }
  void SetPhysicsStep(float s) { physicsStep_ = s > 1e-6f ? s : 1e-6f; }

  // Scaled and real seconds since the engine started.
  double Now() const { return now_; }
  double RealNow() const { return realNow_; }
  int64_t Frame() const { return frame_; }

  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int SleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int v) { sleepTimeout_ = v; }

  // Called by the engine once per frame with the real frame length.
  void BeginFrame(float realDelta);
  // Physics accumulator: true while a whole step is waiting; Consume takes one.
  bool PhysicsTickDue() const;
  void ConsumePhysicsTick();
  void SetInPhysicsTick(bool v) { inPhysicsTick_ = v; }

 private:
  static constexpr int kSmoothFrames = 8;
  float scale_ = 1;
  float delta_ = 0, realDelta_ = 0, smoothDelta_ = 0;
  float history_[kSmoothFrames] = {};
  int historyCount_ = 0, historyNext_ = 0;
  float physicsStep_ = 1.f / 60.f;
  double accumulator_ = 0;
  double now_ = 0, realNow_ = 0;
  int64_t frame_ = 0;
  int targetFrameRate_ = 60;
  int sleepTimeout_ = kSystemSetting;
  bool inPhysicsTick_ = false;
};

}  // namespace engine
