/*
 * Steers the bear sideways after the pointer and judges each landing with rays cast down from
 * three checkers. SwipeControls only stores a target x; while the state is Play, OnTick eases
 * bearParent towards it. The platform stream calls JumpOnTouch, which either scores through
 * AddPointOnBounce or kills the bounce, frees the body and enters GameOver, where OnTick pushes
 * the body down on each tick.
 */
#include "game/games/game3/bear_controls_level3.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/common/camera_control.h"
#include "game/flow/sound_manager.h"
#include "game/run/game_manager.h"

namespace moxel {

using States = GameManager::States;

namespace {
// Far below anything in the scene; the water's collider stops every ray well before.
constexpr float kRayLength = 500;
const engine::Vec3 kDrownForce{0, -20, 20};
}  // namespace

void BearControlsLevel3::OnCreate() {
  if (bearArt) anim_ = bearArt->GetComponentInChildren<engine::Animation>(true);
  if (bearParent) body_ = bearParent->GetComponent<engine::Body3D>();
  const int fix = engine().store.Read("AspectRatioFix");
  if (engine::Camera* cam = engine::Camera::Main(engine())) {
    if (fix == 1) cam->fieldOfView = 91;
    if (fix == 2) cam->fieldOfView = 93;
  }
}

void BearControlsLevel3::OnStart() {
  sound = gameManager->sound;
  sound->bearObj = &gameObject();
  sound->ResetPitch();
  if (engine::Camera* cam = engine::Camera::Main(engine()))
    mainCam_ = cam->gameObject().GetComponent<CameraControl>();
}

void BearControlsLevel3::PlayArt(const char* clip) {
  if (anim_) anim_->Play(clip);
}

void BearControlsLevel3::SwipeControls() {
  engine::Input& in = engine().input;
  float v = 0;
  const float width = static_cast<float>(engine().screen.DisplayWidth());
  // With no finger down v stays 0, which aims at the middle.
  if (in.IsMobile()) {
    if (in.TouchCount() > 0 && width > 0) v = in.touches()[0].position.x / width - 0.5f;
  } else if (width > 0) {
    v = in.PointerPosition().x / width - 0.5f;
  }
  // A pointer outside the window counts as being at its edge. With swipeArea 14, a pointer three
  // quarters of the way across gives v 0.25 and a target of 3.5.
  v = std::clamp(v, -0.5f, 0.5f);
  swipeCalculation = swipeArea * v;
}

void BearControlsLevel3::OnTick() {
  switch (gameManager->fsm.State()) {
    case States::Play: {
      engine::Input& in = engine().input;
      if (in.IsMobile() && in.TouchCount() == 0) break;  // a lifted finger leaves the bear where it is
      engine::Transform& t = bearParent->transform();
      engine::Vec3 p = t.position();
      // At 60 frames a second this is 12 / 60 = 0.2 of the remaining distance; the cap at 1 keeps
      // a long frame from overshooting the target.
      const float k = std::clamp(lerpSpeed * engine().time.Delta(), 0.f, 1.f);
      p.x += (swipeCalculation - p.x) * k;
      t.SetPosition(p);
      break;
    }
    case States::Init:
      PlayArt("G03_Jump");
      if (bearTween) bearTween->Play();
      if (waterTween) waterTween->Play();
      break;
    case States::GameOver:
      if (body_) body_->AddForce(kDrownForce);
      break;
    default:
      break;
  }
}

int BearControlsLevel3::Probe(engine::GameObject& checker) {
  auto* physics = engine().GetSystem<engine::Physics3DSystem>();
  if (!physics) return -1;
  engine::RaycastHit hit;
  const engine::Transform& t = checker.transform();
  if (!physics->Raycast(t.position(), -t.up(), kRayLength, &hit)) return -1;
  return hit.gameObject->tag() == "Obstacle" ? 1 : 0;
}

void BearControlsLevel3::JumpOnTouch() {
  if (!gameManager->fsm.Is(States::Play)) return;
  if (!(bearArt->transform().localPosition().y < 7)) return;
  for (engine::GameObject* checker :
       {groundCheckerMiddle.get(), groundCheckerRight.get(), groundCheckerLeft.get()}) {
    // The first platform found decides, so one landing scores at most once. A checker with nothing
    // at all below it ends the call with neither a point nor a fall.
    const int found = Probe(*checker);
    if (found < 0) return;
    if (found > 0) {
      AddPointOnBounce(*checker);
      return;
    }
  }
  // Water under all three: the bear falls in.
  bearTween->Kill();
  if (mainCam_) mainCam_->DoShake();
  engine::Transform& art = bearTween->transform();
  // The bounce was killed first, so it no longer moves the model away from this height.
  art.SetLocalPosition({art.localPosition().x, 0, 0});
  // Once the body is not kinematic, kDrownForce can move it and G03_BearShadow hides itself.
  if (body_) body_->SetKinematic(false);
  sound->PlayBearAudio(sound->drowning);
  if (waterSplash)
    engine().Instantiate(waterSplash, groundCheckerMiddle->transform().position(), engine::Identity());
  PlayArt("G03_SadFace");
  gameManager->fsm.ChangeState(States::GameOver);
}

void BearControlsLevel3::AddPointOnBounce(engine::GameObject& origin) {
  gameManager->AddPoint();
  sound->PlayBearAudio(sound->tap);
  if (jumpSmokeEffect) {
    engine::Transform& t = jumpSmokeEffect->transform();
    // Only x follows the checker that hit; the puff keeps its own height.
    t.SetPosition({origin.transform().position().x, t.position().y, 0});
    if (auto* puff = jumpSmokeEffect->GetComponent<engine::ParticleSystem>()) puff->Play();
  }
  PlayArt("G03_Jump");
}

}  // namespace moxel
