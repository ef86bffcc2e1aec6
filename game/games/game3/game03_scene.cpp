// Game 3's world: the bear bouncing in place over a stream whose current brings rows of stones
// under it, grass banks on both sides, hills where the water comes from.
#include "game/games/game3/game03_scene.h"

#include <string>

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/physics3d/physics3d.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/content/game_scene/game_scene.h"
#include "game/content/game_ui/game_scene_ui_names.h"
#include "game/content/shapes/moxel_shapes.h"
#include "game/games/game3/bear_controls_level3.h"
#include "game/games/game3/g03_world.h"
#include "game/games/game3/game03_props.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::Color;
using engine::GameObject;

namespace {
constexpr float kWaterY = -0.5f;     // the stones' tops are at 0
constexpr float kStreamHalf = 9.6f;  // the banks begin here
}  // namespace

void BuildGame03Scene(engine::Engine& e, const ClipLibrary&, const Game03Tuning& tune) {
  // The bear stands on "Platform (00)" with its feet at y = 0; the cube bear's feet are 0.9 below
  // its middle.
  const float rest = 0.9f * tune.bearScale;
  GameScene s = BeginGameScene(e, {.game = 3,
                                   .palette = {.sky = Color::Hex(0xAEE6E9),
                                               .lightDirection = {-0.35f, -0.8f, 0.45f},
                                               .light = Color::Hex(0xFFF6E6),
                                               .ambient = Color::Hex(0x6A7C86),
                                               .fog = Color::Hex(0xCDEFEF),
                                               .fogStart = 30,
                                               .fogEnd = 300},
                                   .cameraPosition = {0, 9, -10.5f},
                                   .cameraEuler = {24, 0, 0},
                                   .fieldOfView = tune.fieldOfView,
                                   .cameraTarget = false,
                                   .confettiPosition = {0, 3, 12},
                                   .screenshotPosition = {0, 4.2f, -8.2f},
                                   .screenshotFieldOfView = 50,
                                   .bearOnRig = false,
                                   .bearPosition = {0, rest, 0},
                                   .bearModelEuler = {0, 12, 0},
                                   .bearModelScale = tune.bearScale});
  s.screenshotCamera->transform().SetLocalEulerAngles({24, 0, 0});
  GameManager& gm = *s.manager;
  const Game03Materials mats = Game03Materials::Make();

  // The bear's parent: steered sideways, a kinematic body until it drowns, a trigger box around
  // the body (clear of the stones' tops, so landing never touches them).
  GameObject& bear = *s.bear;
  bear.AddComponent<engine::Body3D>(
      engine::Body3DDef{.isKinematic = true, .mass = 1, .freezeRotation = true});
  bear.AddComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, 0.25f, 0}, .size = {1.2f, 1.5f, 1.0f}, .isTrigger = true});
  auto checker = [&](const char* name, float x) -> GameObject& {
    GameObject& c = e.CreateObject(name, &bear);
    c.transform().SetLocalPosition({x, -rest + 0.18f, 0});
    return c;
  };
  GameObject& left = checker("Ground Checker Left", -tune.checkerSpread);
  GameObject& middle = checker("Ground Checker Middle", 0);
  GameObject& right = checker("Ground Checker Right", tune.checkerSpread);

  GameObject& shadow = AddBox(e, "Bear Shadow", &bear, {0, -rest + 0.015f, 0}, {1.3f, 0.02f, 1.1f},
                              FlatMaterial(Color::Hex(0x1D4F55, 0.3f), true, true));

  // The bounce: up with the speed running out, down gathering it again.
  GameObject& art = *s.bearModel;
  auto bounceDef = engine::TweenDef::Move({0, 0, 0}, {0, tune.bounceHeight, 0}, tune.bouncePeriod / 2);
  bounceDef.ease = engine::Ease::OutQuad;
  bounceDef.loops = -1;
  bounceDef.loopType = engine::LoopType::Yoyo;
  bounceDef.playOnStart = false;
  auto& bounce = art.AddComponent<engine::Tween>(bounceDef);
  AddGame03BearClips(*s.cubeBear->GetComponent<engine::Animation>());
  auto& shade = shadow.AddComponent<G03_BearShadow>();
  shade.art = &art;
  shade.body = bear.GetComponent<engine::Body3D>();
  shade.height = tune.bounceHeight;

  // The water flows one row of stones per bounce.
  Game03Water water = BuildGame03Water(e, kWaterY, tune.rowSpacing, mats);
  auto flowDef = engine::TweenDef::Move({0, kWaterY + 0.02f, 0}, {0, kWaterY + 0.02f, -tune.rowSpacing},
                                        tune.bouncePeriod);
  flowDef.ease = engine::Ease::Linear;
  flowDef.loops = -1;
  flowDef.playOnStart = false;
  auto& flow = water.ripples->AddComponent<engine::Tween>(flowDef);
  water.surface->AddComponent<G03_GameOverCollider>().gameManager = &gm;
  BuildGame03Banks(e, kStreamHalf, kWaterY, mats);

  GameObject& smoke = BuildGame03Smoke(e, 0.12f);

  // The steering ticks before the bear, so a finger's move reaches the bear in the same frame.
  auto& steering = bear.AddComponent<G03_TouchSteering>();
  auto& controls = bear.AddComponent<BearControlsLevel3>();
  controls.gameManager = &gm;
  controls.bearParent = &bear;
  controls.bearArt = &art;
  controls.groundCheckerLeft = &left;
  controls.groundCheckerMiddle = &middle;
  controls.groundCheckerRight = &right;
  controls.bearTween = &bounce;
  controls.waterTween = &flow;
  controls.jumpSmokeEffect = &smoke;
  controls.waterSplash = Game03Splash(middle.transform().position().y - kWaterY);
  controls.lerpSpeed = tune.lerpSpeed;
  controls.swipeArea = tune.swipeArea;

  // The stones, row 0 under the bear.
  GameObject& stones = e.CreateObject("Platforms");
  auto& stream = stones.AddComponent<G03_PlatformStream>();
  stream.bear = &controls;
  stream.bounce = &bounce;
  stream.spacing = tune.rowSpacing;
  stream.recycleZ = -16;
  const Game03PlatformSize size{.width = tune.platformWidth, .depth = tune.platformWidth};
  for (int i = 0; i < tune.rows; ++i)
    stream.rows.emplace_back(&BuildGame03PlatformRow(e, &stones, i, size, mats));

  // The shared interface; its touch control steers while the finger is down.
  engine::Ref<BearControlsLevel3> steer(&controls);
  FinishGameScene(e, s, {.onScreenPress = [steer](GameObject&) {
                    if (steer) steer->SwipeControls();
                  }});
  steering.controls = &controls;
  if (GameObject* area = e.Find(ui_names::kTapControl))
    steering.area = area->GetComponent<engine::TouchArea>();
}

}  // namespace moxel
