// The night look, carried by the persistent object's "NightMode Obj": while that object is active
// every scene's sky, fog and light turn to a moonlit night (dark blue sky, cool dim light) and
// the interface is left as it is, crisp and readable. Deactivating it gives each scene its own
// palette back. Scenes set their palette when they are built; the look follows every new one.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_settings.h"

namespace engine {
class Camera;
}

namespace moxel {

class NightLook : public engine::Behaviour {
 public:
  // The night version of a sky or fog colour, and of a scene's light settings.
  static engine::Color NightSky(engine::Color day);
  static engine::RenderSettings Night(const engine::RenderSettings& day);

  void OnLateTick() override;
  void OnDeactivate() override;

 private:
  struct CameraLook {
    engine::Ref<engine::Camera> camera;
    engine::Color day, night;
  };
  bool applied_ = false;
  engine::RenderSettings day_, night_;
  std::vector<CameraLook> cameras_;
};

}  // namespace moxel
