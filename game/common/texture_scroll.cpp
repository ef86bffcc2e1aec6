/*
 * Advances two offsets by speed times frame time and writes them to the material of a renderer or
 * an image. OnStart finds the components and settles the starting x; OnTick then fetches the
 * material on each tick and lets the flags choose which axes change.
 */
#include "game/common/texture_scroll.h"

#include <cassert>
#include <memory>

#include "engine/core/engine.h"
#include "game/run/game_manager.h"

namespace moxel {

void TextureScroll::OnStart() {
  if (isGameLevel) {
    engine::GameObject* master = engine().Find("_Master");
    gameManager = master ? master->GetComponent<GameManager>() : nullptr;
    assert(gameManager && "TextureScroll in a game scene needs the GameManager on \"_Master\"");
  }
  renderer_ = GetComponent<engine::MeshRenderer>();
  // Only a renderer's material has a random start; an image's x offset starts at 0.
  if (randomXOffsetAtStart && renderer_) {
    engine::Material& m = renderer_->material();
    const float x = engine().random.Range(0.f, 1.f);
    m.SetTextureOffset("_MainTex", {x, m.GetTextureOffset("_MainTex").y});
  }
  if (isUI) {
    image = GetComponent<engine::Image>();
    assert(image && "TextureScroll with isUI needs an Image on its object");
    // A plain image draws without a material; it gets one to carry the offset.
    if (image && !image->material()) image->SetMaterial(std::make_shared<engine::Material>());
  } else {
    assert(renderer_ && "TextureScroll needs a MeshRenderer on its object (or isUI and an Image)");
    // Read after the random start above, so the scroll goes on from that place.
    if (renderer_) offsetX = renderer_->material().GetTextureOffset("_MainTex").x;
  }
}

void TextureScroll::OnTick() {
  // In a game level a missing manager stops the scroll too.
  if (isGameLevel && !(gameManager && gameManager->fsm.Is(GameManager::States::Play))) return;
  const float dt = engine().time.Delta();
  offsetX += scrollSpeedX * dt;
  // Without scrollY the authored offsetY stays as it is, and changeYOffset then writes it as a
  // fixed value.
  if (scrollY) offsetY += scrollSpeedY * dt;
  engine::Material* m = nullptr;
  if (isUI)
    m = image ? image->material().get() : nullptr;
  else if (renderer_)
    m = &renderer_->material();
  if (!m) return;
  const engine::Vec2 current = m->GetTextureOffset("_MainTex");
  engine::Vec2 next;
  // An image keeps its y unless scrollY is set. A renderer with scrollY alone keeps its x, and
  // with neither flag its y becomes 0.
  if (isUI)
    next = {offsetX, scrollY ? offsetY : current.y};
  else if (changeYOffset)
    next = {offsetX, offsetY};
  else if (scrollY)
    next = {current.x, offsetY};
  else
    next = {offsetX, 0};
  m->SetTextureOffset("_MainTex", next);
}

}  // namespace moxel
