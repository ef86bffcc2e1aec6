// The curtain between scenes, on the persistent object: the leaving scene closes it, the
// arriving scene opens it. Its wipe and texture scroll run on real time.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/fsm/state_driver.h"

namespace engine {
class Image;
}

namespace moxel {

class TransitionScreen : public engine::Behaviour {
 public:
  enum class States { Init, TransitionStart, TransitionEnd };

  engine::StateDriver<States> fsm{*this, "fsm", {"Init", "TransitionStart", "TransitionEnd"}};
  engine::Ref<engine::GameObject> bgImage;  // authored: filled image, audio source, scrolling material
  engine::Ref<engine::GameObject> logoObj;  // authored: filled image
  float transitionSpeed = 5;                // fill change per real second
  float scrollSpeedX = 0.1f, scrollSpeedY = 0.1f;
  bool stopScrolling = false;
  float offsetY = 0, offsetX = 0;
  float myTimer = 0;
  float scrollStopCountdown = 2;

  void OnCreate() override;

  void Init_Enter();
  void TransitionStart_Enter();
  void TransitionStart_Update();
  void TransitionEnd_Enter();
  void TransitionEnd_Update();
  void TransitionEnd_Exit();
  void ScrollTexture();

 private:
  // The first image of an object, looked up again only when the scene's structure changes: the
  // curtain asks for its images every frame.
  struct ImageOf {
    const engine::GameObject* object = nullptr;
    uint64_t version = 0;
    engine::Ref<engine::Image> image;
  };
  engine::Image* Cached(const engine::Ref<engine::GameObject>& object, ImageOf& cache) const;
  engine::Image* Bg() const;
  engine::Image* Logo() const;
  mutable ImageOf bgCache_, logoCache_;
  void SetBoth(int origin, float amount);
};

}  // namespace moxel
