/*
 * Moves Game 2's bear round a circle, picks its clips and sounds, and lets it fall after the run.
 * While the state is Play, a tick advances the angle and derives the position from it, and Tap
 * reverses the direction that the next tick uses. In GameOver the angle rests and a timer drives
 * the body's type instead.
 */
#include "game/games/game2/bear_controls_level2.h"

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "game/common/camera_control.h"
#include "game/flow/sound_manager.h"
#include "game/run/game_manager.h"

namespace moxel {

using States = GameManager::States;

void BearControlsLevel2::OnCreate() {
  body_ = gameObject().GetComponent<engine::Body2D>();
  const int fix = engine().store.Read("AspectRatioFix");
  if (engine::Camera* cam = engine::Camera::Main(engine())) {
    if (fix == 1) cam->fieldOfView = 69;
    if (fix == 2) cam->fieldOfView = 71;
  }
}

void BearControlsLevel2::OnStart() {
  anim = gameObject().GetComponentInChildren<engine::Animation>(true);
  PlayClip("Idle");
  // The authored manager must be set by now: the sound manager is read from it before the lookup
  // by tag below may replace it.
  sound = gameManager->sound;
  sound->bearObj = &gameObject();
  sound->ResetPitch();
  initialScale = transform().localScale().x;
  if (engine::Camera* cam = engine::Camera::Main(engine()))
    mainCam = cam->gameObject().GetComponent<CameraControl>();
  if (engine::GameObject* master = engine().FindWithTag("Master"))
    gameManager = master->GetComponent<GameManager>();
  // One step right away puts the bear on its circle before the first tick.
  CircularControls();
}

engine::AudioSource* BearControlsLevel2::BearSource() {
  // Looked up again only when another object becomes the sound manager's bear.
  engine::GameObject* obj = sound ? sound->bearObj.get() : nullptr;
  // A change to no object at all also passes here and clears the remembered source.
  if (obj != sourceOwner_.get()) {
    sourceOwner_ = obj;
    bearSource_ = obj ? obj->GetComponent<engine::AudioSource>() : nullptr;
  }
  return bearSource_.get();
}

void BearControlsLevel2::PlayClip(const char* name) {
  if (anim) anim->Play(name);
}

void BearControlsLevel2::CircularControls() {
  const float step = engine().time.Delta() * rotateSpeed;
  timeCounter += direction ? -step : step;
  transform().SetPosition({std::cos(timeCounter) * range, std::sin(timeCounter) * range, 0});
  const float x = transform().position().x;
  // With direction true the angle falls, so the bear rises on the left: from pi (far left) towards
  // pi / 2 (top). Reversed, it rises on the right.
  const bool climbing = (x < 0 && direction) || (x > 0 && !direction);
  if (climbing) {
    engine::AudioSource* source = BearSource();
    // Waiting for the source to fall silent keeps the flap sound from restarting each tick.
    if (source && !source->IsPlaying()) sound->PlayBearAudio(sound->tap);
    PlayClip("Fly");
  } else {
    PlayClip("Idle");
  }
}

void BearControlsLevel2::OnTick() {
  if (gameManager->fsm.Is(States::Play)) {
    CircularControls();
  } else if (gameManager->fsm.Is(States::GameOver)) {
    PlayClip("SadFace");
    if (mainCam && mainCam->target) mainCam->target->transform().SetPosition({0, 0, 0});
    timer += engine().time.Delta();
    if (timer > 0.75f) GameOver();
  }
  // Facing the way it goes; set only when it turns, so the figure below keeps its matrices.
  const engine::Vec3 s = transform().localScale();
  const float x = transform().position().x < 0 ? -initialScale : initialScale;
  // The sign test catches 0 against -0, which compare as equal.
  if (x != s.x || std::signbit(x) != std::signbit(s.x)) transform().SetLocalScale({x, s.y, s.z});
}

void BearControlsLevel2::GameOver() {
  // Called each tick once the timer passes 0.75, so the body is dynamic until 3 seconds and static
  // afterwards.
  if (body_) body_->SetType(timer > 3 ? engine::BodyType2D::Static : engine::BodyType2D::Dynamic);
}

void BearControlsLevel2::Tap() {
  if (!gameManager->fsm.Is(States::Play)) return;
  direction = !direction;
  PlayClip("Fly");
  if (engine::AudioSource* source = BearSource(); source && source->IsPlaying()) source->Stop();
  sound->PlayBearAudio(sound->turn);
}

}  // namespace moxel
