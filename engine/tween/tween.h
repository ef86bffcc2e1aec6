// Tween: a value animation authored on an object (move, scale, fade or colour of that object),
// advanced by the TweenSystem each frame while the object is active.
//
//   auto pop = TweenDef::Scale({1, 1, 1}, {1.3f, 1.3f, 1}, 0.15f);
//   pop.ease = Ease::OutBack;
//   pop.loops = 2;
//   pop.loopType = LoopType::Yoyo;
//   pop.playOnStart = false;
//   auto& tween = scoreText.AddComponent<Tween>(pop);
//   tween.Restart();                  // rewind and play: the pop on every point
//
// Semantics follow common tween libraries: Play resumes from the current progress and does
// nothing once the tween is complete; Rewind goes back to the start values and stops; Complete
// jumps to the end values; Kill stops where it is and forgets the tween, so every later call
// does nothing (only Tween::ScaleTo revives the scale tweens it made).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/easing.h"

namespace engine {

class GameObject;
class Tintable;

enum class TweenKind {
  Move,    // local position, xyz of from / to
  Scale,   // local scale, xyz
  Fade,    // alpha of the first Tintable on the object, x
  Colour,  // colour of the first Tintable on the object, rgba
};

enum class LoopType {
  Restart,  // every pass runs from the start values to the end values
  Yoyo,     // every other pass runs back
};

struct TweenDef {
  TweenKind kind = TweenKind::Move;
  Vec4 from{0}, to{0};  // see TweenKind for which components count
  float duration = 1;   // seconds of one pass, typically 0.1 .. 2
  float delay = 0;      // seconds before the first pass
  Ease ease = Ease::OutQuad;
  int loops = 1;  // passes; -1 repeats forever
  LoopType loopType = LoopType::Restart;
  bool playOnStart = true;   // play the first time the object is active
  bool useRealTime = false;  // run on real time (while the game clock is frozen)

  static TweenDef Move(Vec3 from, Vec3 to, float seconds);
  static TweenDef Scale(Vec3 from, Vec3 to, float seconds);
  static TweenDef Fade(float fromAlpha, float toAlpha, float seconds);
  static TweenDef Colour(const Color& from, const Color& to, float seconds);
};

class Tween : public Component {
 public:
  explicit Tween(TweenDef def = {}) : def(def) {}

  // Authored settings; from, to and ease may change between plays.
  TweenDef def;

  // Plays from the current progress (the delay first, if it has not passed).
  void Play();
  // Back to the start values and the start of the delay, stopped.
  void Rewind();
  // Rewind, then Play.
  void Restart();
  // Jumps to the end values of the last pass and stops (ignored when looping forever).
  void Complete();
  // Stops where it is, for good.
  void Kill();
  // Seconds of one pass, for the next plays; 0 and up.
  void SetDuration(float seconds);

  bool IsPlaying() const { return playing_; }
  bool IsComplete() const;
  bool IsKilled() const { return killed_; }
  // Seconds played since the start, the delay included.
  float Elapsed() const { return elapsed_; }

  // Scales obj from its current local scale to target over seconds (out-quad), reusing the
  // tween an earlier ScaleTo added to obj; authored tweens on obj are left alone.
  static Tween& ScaleTo(GameObject& obj, Vec3 target, float seconds);

  // Called by the TweenSystem once per frame with the scaled and real frame times.
  void Advance(float delta, float realDelta);

 protected:
  void OnAttach() override;
  void OnLiveChanged(bool live) override;

 private:
  float Total() const;  // delay plus every pass; infinite when looping forever
  void ApplyAt(float elapsed);
  Tintable* FindTint();
  void EnsureRegistered();

  float elapsed_ = 0;
  bool playing_ = false;
  bool killed_ = false;
  bool autoPlayed_ = false;
  bool madeByScaleTo_ = false;
  bool registered_ = false;
  Ref<Component> tintOwner_;
  Tintable* tint_ = nullptr;
};

}  // namespace engine
