// The menu's 3D set and small helpers of its interface: the cube logo, the bear's podium with
// the ground and floating cubes, the skin-change sparkles, and the game list's page dots.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/render/texture.h"
#include "game/menu/main_menu.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class ScrollPages;
}  // namespace engine

namespace moxel::menu_props {

// "moxel" spelled in cubes, centred on its root (about 11.4 x 2.2 units); the letters bob.
engine::GameObject& BuildLogo(engine::Engine& e, engine::Vec3 position);
// The podium whose top is at podiumTop, a warm ground under it and pastel cubes drifting about.
void BuildSet(engine::Engine& e, float podiumTop);
// A one-shot burst of golden sparkles (played by the skin button), under parent.
engine::GameObject& BuildSparkles(engine::Engine& e, engine::GameObject* parent);

// Lights the dot of the page the game list shows.
class PageDots : public engine::Behaviour {
 public:
  engine::Ref<engine::ScrollPages> pages;
  std::vector<engine::Ref<engine::Image>> dots;
  // Both at least 3:1 on the white sheet.
  engine::Color on = engine::Color::Hex(0xE0603A), off = engine::Color::Hex(0x8E84A8);

  void OnTick() override;
};

// A purchase's confetti drawn by the interface itself, so it bursts in front of the card (a
// world-space burst would sit behind every sheet). Named "Confetti"; removes itself when done.
engine::Prefab UiConfettiPrefab();

class UiConfetti : public engine::Behaviour {
 public:
  static constexpr int kPieces = 56;
  static constexpr float kLife = 2.2f;  // seconds

  void OnCreate() override;
  void OnTick() override;

 private:
  struct Piece {
    engine::Ref<engine::GameObject> object;
    engine::Vec2 position, velocity;
    float angle, spin;
  };
  std::vector<Piece> pieces_;
  float age_ = 0;
};

// Shows a locked card's caption while the card wears the locked look.
class LockCaption : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> look;
  engine::TexturePtr lockedLook;
  engine::Ref<engine::GameObject> caption;

  void OnTick() override;
};

// Slides the main button row off the bottom while any of the menu's sheets is open, so only the
// sheet and its strip show there.
class ButtonRowSlide : public engine::Behaviour {
 public:
  engine::Ref<MainMenu> menu;
  float shownY = -450, hiddenY = -900;  // local y, canvas units
  float tallShownY = -540;  // on tall displays: nearer the bottom edge and clear of the podium

  void OnTick() override;
};

}  // namespace moxel::menu_props
