// The skeleton every game scene starts from: the run manager on "_Master", a rig that carries the
// main camera (with CameraControl and its target), the confetti spawn and the score picture's
// camera, the bear holder with the cube bear and its "bear" sound source, and the shared game-
// scene interface. A game's builder calls BeginGameScene, adds its own world and controller, then
// FinishGameScene with its touch control.
//
//   GameScene s = BeginGameScene(e, {.game = 2, .palette = {...}, .cameraPosition = {0, 0, -40}});
//   auto& controls = s.bear.AddComponent<BearControlsLevel2>();
//   ... the world ...
//   FinishGameScene(e, s, {.onScreenPress = [..](GameObject&) { .. }});
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "game/content/game_scene/scene_palette.h"

namespace engine {
class Engine;
class GameObject;
class Camera;
}  // namespace engine

namespace moxel {

class GameManager;
class CameraControl;
struct GameInfo;

struct GameSceneDef {
  int game = 1;  // the catalogue's number: title, accent colour
  ScenePalette palette;
  const char* rigName = "Camera Rig";  // a root; the game may move it (a follower, a climbing view)
  engine::Vec3 rigPosition{0, 0, 0};
  // The main camera, local to the rig; CameraControl turns it toward the target when there is one.
  engine::Vec3 cameraPosition{0, 0, -30};
  engine::Vec3 cameraEuler{0, 0, 0};
  float fieldOfView = 60;  // degrees, vertical; the bear controller may set it again from the display
  float farClip = 1200;
  bool cameraTarget = true;                    // make "Camera Target" on the rig and look at it
  engine::Vec3 cameraTargetPosition{0, 0, 0};  // local to the rig
  float cameraDamping = 4;
  engine::Vec3 confettiPosition{0, 7, 20};        // local to the camera
  engine::Vec3 screenshotPosition{1, 0.5f, -16};  // the score picture's camera, local to the rig
  float screenshotFieldOfView = 45;
  // The score picture's camera rides with the bear instead (local to "Bear"): its texts then turn
  // with the bear's facing, which the run manager undoes for a bear facing left.
  bool screenshotOnBear = false;
  // The bear: "Bear" (tag "Player", the "bear" sound source), on the rig or as a root, with the
  // model in "Bear Model" under it, turned and scaled.
  bool bearOnRig = true;
  engine::Vec3 bearPosition{0, 0, 0};
  engine::Vec3 bearModelEuler{0, 0, 0};
  float bearModelScale = 1;
};

struct GameScene {
  const GameInfo* game;
  engine::GameObject* master;  // "_Master", tag "Master"
  GameManager* manager;
  engine::GameObject* rig;
  engine::GameObject* camera;  // "Main Camera", tag "MainCamera"
  engine::Camera* mainCamera;
  CameraControl* cameraControl;
  engine::GameObject* cameraTarget;  // null when the definition asked for none
  engine::GameObject* confettiSpawn;
  engine::GameObject* screenshotCamera;
  engine::GameObject* bear;       // the controller goes here
  engine::GameObject* bearModel;  // the holder of the cube bear
  engine::GameObject* cubeBear;
  engine::Color sky;
};

struct GameSceneControls {
  // The scene's touch control: a full-screen area under the whole interface (null: none).
  std::function<void(engine::GameObject&)> onScreenPress;
  std::function<void(engine::GameObject&)> onScreenRelease;
};

GameScene BeginGameScene(engine::Engine& engine, const GameSceneDef& def);
// Builds the shared interface last, so it sits over the world and its buttons are bound.
void FinishGameScene(engine::Engine& engine, GameScene& scene, const GameSceneControls& controls);

}  // namespace moxel
