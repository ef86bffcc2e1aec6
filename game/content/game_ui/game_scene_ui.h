// The user interface every game scene shares: score, pause, ready screen and tutorial, the
// results panel with its count, settings, the rewarded-video and share buttons, the score
// picture's frame, plus the screenshot camera and the confetti. The GameManager finds all of it
// by name; the buttons are bound to its handlers here.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/prefab.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace moxel {

class GameManager;

struct GameSceneUiOptions {
  engine::Color accent = engine::Color::Hex(0xFF8A5B);  // the game's colour on buttons and badges
  const char* gameTitle = "";                           // shown on the ready screen
  // The scene's tap control: a full-screen touch area under the whole interface (null: none).
  std::function<void(engine::GameObject&)> onScreenPress;
  std::function<void(engine::GameObject&)> onScreenRelease;
};

// Builds "UI" as a child of master (the "_Master" object holding the GameManager).
engine::GameObject& BuildGameSceneUi(engine::Engine& engine, engine::GameObject& master, GameManager& manager,
                                     const GameSceneUiOptions& options);

// The score picture's camera with its score text mesh and the game's logo, as a child of parent
// (placed by the scene); it renders nothing until the capture.
engine::GameObject& BuildScreenshotCamera(engine::Engine& engine, engine::GameObject* parent, engine::Vec3 localPos,
                                          float fieldOfView, engine::Color background);

// The new-record confetti: a burst of coloured quads that removes itself.
engine::Prefab ConfettiPrefab();

}  // namespace moxel
