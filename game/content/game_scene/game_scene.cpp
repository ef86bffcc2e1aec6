/*
 * Builds the objects every game scene shares and hands back pointers to them, in two steps around
 * the game's own world. BeginGameScene applies the palette, then makes the master, the rig with
 * its cameras, and the bear. FinishGameScene reads the manager and the catalogue row from that
 * same GameScene to build the interface, so the struct has to be passed on with those fields
 * intact.
 */
#include "game/content/game_scene/game_scene.h"

#include <cassert>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/common/camera_control.h"
#include "game/content/bear/cube_bear.h"
#include "game/content/game_ui/game_scene_ui.h"
#include "game/games/game_catalogue.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::GameObject;

GameScene BeginGameScene(engine::Engine& e, const GameSceneDef& def) {
  // Value-initialized, so cameraTarget stays null when the definition asks for none.
  GameScene s{};
  s.game = GameByNumber(def.game);
  // FinishGameScene takes the accent colour and the title from this row.
  assert(s.game && "a game scene needs its catalogue row");
  s.sky = def.palette.sky;
  ApplyPalette(e, def.palette);

  GameObject& master = e.CreateObject("_Master");
  master.SetTag("Master");
  s.master = &master;
  s.manager = &master.AddComponent<GameManager>();

  GameObject& rig = e.CreateObject(def.rigName);
  rig.transform().SetPosition(def.rigPosition);
  s.rig = &rig;
  if (def.cameraTarget) {
    s.cameraTarget = &e.CreateObject("Camera Target", &rig);
    s.cameraTarget->transform().SetLocalPosition(def.cameraTargetPosition);
  }
  GameObject& camObj = e.CreateObject("Main Camera", &rig);
  camObj.SetTag(engine::Camera::kMainCameraTag);
  camObj.transform().SetLocalPosition(def.cameraPosition);
  camObj.transform().SetLocalEulerAngles(def.cameraEuler);
  s.camera = &camObj;
  s.mainCamera = &camObj.AddComponent<engine::Camera>();
  s.mainCamera->fieldOfView = def.fieldOfView;
  // ApplyPalette writes only light, ambient and fog; the sky has to be set on each camera.
  s.mainCamera->backgroundColor = def.palette.sky;
  s.mainCamera->farClipPlane = def.farClip;
  s.cameraControl = &camObj.AddComponent<CameraControl>();
  s.cameraControl->target = s.cameraTarget;
  s.cameraControl->damping = def.cameraDamping;
  GameObject& spawn = e.CreateObject("Confetti Spawn", &camObj);
  spawn.transform().SetLocalPosition(def.confettiPosition);
  s.confettiSpawn = &spawn;
  if (!def.screenshotOnBear)
    s.screenshotCamera =
        &BuildScreenshotCamera(e, &rig, def.screenshotPosition, def.screenshotFieldOfView, def.palette.sky);

  // Without the rig as parent the bear is a root, and bearPosition is then a world position.
  GameObject& bear = e.CreateObject("Bear", def.bearOnRig ? &rig : nullptr);
  bear.SetTag("Player");
  bear.transform().SetLocalPosition(def.bearPosition);
  // The counterpart of the rig case above; it has to wait until the bear exists to be its parent.
  if (def.screenshotOnBear)
    s.screenshotCamera =
        &BuildScreenshotCamera(e, &bear, def.screenshotPosition, def.screenshotFieldOfView, def.palette.sky);
  bear.AddComponent<engine::AudioSource>(engine::AudioSourceDef{.traceName = "bear"});
  s.bear = &bear;
  // Clips drive the model's own pose, so the game's turn and size sit on a holder.
  GameObject& holder = e.CreateObject("Bear Model", &bear);
  holder.transform().SetLocalEulerAngles(def.bearModelEuler);
  holder.transform().SetLocalScale({def.bearModelScale, def.bearModelScale, def.bearModelScale});
  s.bearModel = &holder;
  // The "bear" source already sits on the parent object, so the model must not bring a second one.
  s.cubeBear = &BuildCubeBear(e, &holder, {.withAudioSource = false});
  return s;
}

void FinishGameScene(engine::Engine& e, GameScene& s, const GameSceneControls& controls) {
  BuildGameSceneUi(e, *s.master, *s.manager,
                   {.accent = s.game->accent,
                    .gameTitle = s.game->title,
                    .onScreenPress = controls.onScreenPress,
                    .onScreenRelease = controls.onScreenRelease});
}

}  // namespace moxel
