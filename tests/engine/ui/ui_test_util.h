// Helpers for UI tests: a headless engine with a UI system at a given display size, element
// builders, and pointer gestures stepped through real frames.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace engine::uitest {

constexpr float kFrame = 1.f / 60.f;

inline std::unique_ptr<Engine> MakeEngine(int displayWidth = 720, int displayHeight = 1280,
                                          UiSettings settings = {}) {
  EngineConfig config;
  config.displayWidth = displayWidth;
  config.displayHeight = displayHeight;
  auto e = std::make_unique<Engine>(config);
  e->AddSystem(std::make_unique<UiSystem>(*e, std::move(settings)));
  return e;
}

inline UiSystem& Ui(Engine& e) {
  return *e.GetSystem<UiSystem>();
}

inline void Boot(Engine& e, std::function<void(Engine&)> build) {
  e.scenes.Register(0, "Test", std::move(build));
  e.Boot(0);
}

inline GameObject& MakeCanvas(Engine& e, float match = 0, int sortOrder = 0, std::string name = "UI") {
  GameObject& o = e.CreateObject(std::move(name));
  o.AddComponent<Canvas>(sortOrder);
  o.AddComponent<CanvasScaler>(Vec2(720, 1280), match);
  return o;
}

// An element centred at local (x, y) in canvas units with a size.
inline GameObject& MakeElement(Engine& e, GameObject& parent, std::string name, Vec2 position, Vec2 size) {
  GameObject& o = e.CreateObject(std::move(name), &parent);
  o.transform().SetLocalPosition({position.x, position.y, 0});
  o.AddComponent<RectTransform>(size);
  return o;
}

inline GameObject& MakeButton(Engine& e, GameObject& parent, std::string name, Vec2 position, Vec2 size,
                              std::function<void(GameObject&)> onClick = nullptr) {
  GameObject& o = MakeElement(e, parent, std::move(name), position, size);
  o.AddComponent<Image>();
  o.AddComponent<Button>(std::move(onClick));
  return o;
}

// Canvas units to display pixels on a 720 x 1280 display (scale 1).
inline Vec2 At(float x, float y) {
  return {360 + x, 640 - y};
}

inline void RunFrames(Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.RunFrame(kFrame);
}

inline void Press(Engine& e, Vec2 p) {
  e.input.QueuePress(p);
  e.RunFrame(kFrame);
}
inline void Move(Engine& e, Vec2 p) {
  e.input.QueueMove(p);
  e.RunFrame(kFrame);
}
inline void Release(Engine& e, Vec2 p) {
  e.input.QueueMove(p);
  e.input.QueueRelease();
  e.RunFrame(kFrame);
}
inline void Tap(Engine& e, Vec2 p) {
  Press(e, p);
  Release(e, p);
}
// Press at from, move in equal steps over frames, release at to on the last frame.
inline void Swipe(Engine& e, Vec2 from, Vec2 to, int frames) {
  Press(e, from);
  for (int i = 1; i < frames; ++i) Move(e, from + (to - from) * (static_cast<float>(i) / frames));
  Release(e, to);
}

}  // namespace engine::uitest
