// TweenSystem: advances every Tween of the running scenes once per frame (frame step 7).
//
// Usage, before the first scene is built (tweens added earlier are not advanced):
//   engine.AddSystem(std::make_unique<engine::TweenSystem>(engine));
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/system.h"

namespace engine {

class Engine;
class Tween;

class TweenSystem : public System {
 public:
  explicit TweenSystem(Engine& engine);  // the engine whose scenes it animates

  // Playing tweens on active objects advance by the scaled or the real frame time.
  void Advance(float delta, float realDelta) override;

 private:
  friend class Tween;
  void Register(Tween& t);
  std::vector<Ref<Tween>> tweens_;
};

}  // namespace engine
