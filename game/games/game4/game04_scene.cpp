// Game 4's world: the climbing frame with the camera and the remover, the bear with its picture
// holder, the pairs stacked up the shaft, the walls and the sky.
#include "game/games/game4/game04_scene.h"

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/text_mesh.h"
#include "game/common/hit_sparks.h"
#include "game/content/game_scene/game_scene.h"
#include "game/content/shapes/moxel_shapes.h"
#include "game/games/game4/bear_controls_level4.h"
#include "game/games/game4/g04_world.h"
#include "game/games/game4/game04_props.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::Color;
using engine::GameObject;

namespace {
const Color kLowSky = Color::Hex(0x3F72CF), kHighSky = Color::Hex(0x1E2A78), kSpace = Color::Hex(0x080B22);
}

void BuildGame04Scene(engine::Engine& e, const ClipLibrary&, const Game04Tuning& tune) {
  GameScene s = BeginGameScene(e, {.game = 4,
                                   .palette = {.sky = kLowSky,
                                               .lightDirection = {-0.35f, -0.6f, 0.7f},
                                               .light = Color::Hex(0xFFF6E8),
                                               .ambient = Color::Hex(0x7E8CC8),
                                               .fog = kLowSky,
                                               .fogStart = 150,
                                               .fogEnd = 1100},
                                   .rigName = "Climbing Frame",
                                   .cameraPosition = {0, tune.cameraHeight, -tune.cameraDistance},
                                   .fieldOfView = tune.fieldOfView,
                                   .farClip = 1500,
                                   .cameraTarget = false,
                                   .confettiPosition = {0, 3, 20},
                                   .bearOnRig = false,
                                   .bearModelEuler = {0, -30, 0},
                                   .bearModelScale = 1.05f});
  GameManager& gm = *s.manager;
  GameObject& frame = *s.rig;
  auto& climb = frame.AddComponent<G04_MainScene>();
  climb.gameManager = &gm;
  climb.speed = tune.climbSpeed;

  // The remover rides under the view and meets the pairs the view has left behind.
  GameObject& remover = e.CreateObject("Obstacle Remover", &frame);
  remover.transform().SetLocalPosition({0, tune.cameraHeight - 32, 0});
  remover.AddComponent<engine::Body2D>(
      engine::Body2DDef{.type = engine::BodyType2D::Kinematic, .gravityScale = 0});
  remover.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {80, 2}, .isTrigger = true});
  remover.AddComponent<G04_ObjDisabler>();

  // The bear: a round body that keeps its x; its model turns with the facing.
  GameObject& bear = *s.bear;
  bear.AddComponent<engine::Body2D>(engine::Body2DDef{
      .type = engine::BodyType2D::Static, .gravityScale = tune.gravityScale, .freezeRotation = true});
  bear.AddComponent<engine::CircleCollider2D>(
      engine::CircleCollider2DDef{.radius = tune.bearRadius, .offset = {0, 0.05f}});
  if (auto* anim = s.cubeBear->GetComponent<engine::Animation>()) {
    anim->AddClip(Game04FlyClip());
    anim->AddClip(Game04SadFaceClip());
  }
  auto& controls = bear.AddComponent<BearControlsLevel4>();
  controls.gameManager = &gm;
  controls.tapForce = tune.tapForce;
  controls.hitEffect = HitSparks(Color::Hex(0xFFE3EA));

  // The score picture frames the bear: its camera sits on a holder that follows the bear upright.
  GameObject& holder = e.CreateObject("Screenshot Rig");
  holder.AddComponent<G04_ScreenshotFollow>().bear = &bear;
  GameObject& shotCam = *s.screenshotCamera;
  shotCam.SetParent(&holder, false);
  shotCam.transform().SetLocalPosition({0, 0, -14});
  GameObject& fix = e.CreateObject("Screenshot Fix Score", &holder);
  fix.transform().SetLocalPosition({0, 1.9f, -7});  // over the bear in the picture
  fix.AddComponent<engine::TextMesh>(
      engine::TextMeshDef{.text = "0", .characterSize = 9, .color = Color::White()});
  GameObject& caption = e.CreateObject("Fix Caption", &fix);
  caption.transform().SetLocalPosition({0, -180, 0});  // at the picture's foot
  caption.AddComponent<engine::TextMesh>(
      engine::TextMeshDef{.text = "lost in the sky", .characterSize = 2.4f, .color = Color::Hex(0xFFE7A3)});
  auto& watcher = s.cubeBear->FindChild("Body")->AddComponent<G04_GameOverWhenOffScreen>();
  watcher.parent = &controls;
  watcher.screenshotCamLogo = shotCam.FindChild("Screenshot Logo");
  watcher.screenshotCamScore = shotCam.FindChild("Screenshot Score");
  watcher.screenshotCamFixScore = &fix;

  // The pairs, stacked up the shaft from one spacing above the bear.
  GameObject& spawner = e.CreateObject("Obstacle Spawn");
  auto& spawn = spawner.AddComponent<G04_ObstacleSpawn>();
  spawn.gameManager = &gm;
  spawn.obstacle = Game04ObstaclePair(tune);

  // Walls, clouds, planets and stars.
  GameObject& sceneryObj = e.CreateObject("Shaft");
  auto& scenery = sceneryObj.AddComponent<G04_Scenery>();
  scenery.frame = &frame;
  for (int v = 0; v < 3; ++v) scenery.wallSegments.push_back(Game04WallStorey(tune, v));
  scenery.segmentHeight = tune.segmentHeight;
  scenery.lowSky = kLowSky;
  scenery.highSky = kHighSky;
  scenery.spaceSky = kSpace;
  scenery.stars = FlatMaterial(kLowSky, true);
  BuildGame04Sky(e, frame, scenery.stars);

  engine::Ref<BearControlsLevel4> flap(&controls);
  FinishGameScene(e, s,
                  {.onScreenPress =
                       [flap](GameObject&) {
                         if (flap) flap->Tap();
                       },
                   .onScreenRelease = nullptr});
}

}  // namespace moxel
