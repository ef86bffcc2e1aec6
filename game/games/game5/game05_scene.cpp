// Game 5's world: the bear on the ring's centre, the ring of storm clouds, "CamPos" and the sky.
#include "game/games/game5/game05_scene.h"

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "game/content/game_scene/game_scene.h"
#include "game/games/game5/bear_controls_level5.h"
#include "game/games/game5/g05_enemies.h"
#include "game/games/game5/game05_props.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::Color;
using engine::GameObject;

void BuildGame05Scene(engine::Engine& e, const ClipLibrary&, const Game05Tuning& tune) {
  const float bearScale = 1.45f;
  GameScene s = BeginGameScene(e, {.game = 5,
                                   .palette = {.sky = Color::Hex(0x8A82A8),
                                               .lightDirection = {-0.3f, -0.8f, 0.5f},
                                               .light = Color::Hex(0xF4EEFF),
                                               .ambient = Color::Hex(0x746D96),
                                               .fog = Color::Hex(0x9C95B8),
                                               .fogStart = 26,
                                               .fogEnd = 95},
                                   .cameraPosition = {0, 0, -tune.cameraDistance},
                                   .fieldOfView = tune.fieldOfView,
                                   .cameraTargetPosition = {0, 0, 0},
                                   .screenshotPosition = {0.5f, 0.3f, -15},
                                   .bearModelScale = bearScale});
  GameManager& gm = *s.manager;

  // The bear: not dynamic during play (it only falls at the end of the shock), with the trigger
  // the clouds test.
  GameObject& bear = *s.bear;
  bear.AddComponent<engine::Body2D>(
      engine::Body2DDef{.type = engine::BodyType2D::Static, .gravityScale = 2.5f, .freezeRotation = true});
  bear.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2DDef{.radius = 0.8f, .isTrigger = true});
  if (auto* anim = s.cubeBear->GetComponent<engine::Animation>()) {
    anim->AddClip(Game05FlyClip());
    anim->AddClip(Game05SadFaceClip());
  }
  auto& controls = bear.AddComponent<BearControlsLevel5>();
  controls.gameManager = &gm;
  controls.bearSpeed = tune.bearSpeed;
  controls.bearArt = s.bearModel;
  controls.bearBones = &BuildGame05Bones(e, bear, bearScale);
  controls.lightningHitEffect = &BuildGame05LightningHit(e, bear);

  // The ring shares the bear's centre, so a swipe's destination is the cloud in that direction.
  GameObject& ring = e.CreateObject("Enemy Manager");
  auto& enemies = ring.AddComponent<G05_EnemyManager>();
  enemies.bearScript = &controls;
  enemies.enemyObj = Game05Cloud();

  // The depth the clouds' tint is measured from: just in front of the ring.
  e.CreateObject("CamPos").transform().SetPosition({0, 0, -2});
  BuildGame05Sky(e);

  engine::Ref<BearControlsLevel5> swipe(&controls);
  FinishGameScene(e, s,
                  {.onScreenPress =
                       [swipe](GameObject&) {
                         if (swipe) swipe->CanSwipe();
                       },
                   .onScreenRelease =
                       [swipe](GameObject&) {
                         if (swipe) swipe->ResetSwipeDirection();
                       }});
}

}  // namespace moxel
