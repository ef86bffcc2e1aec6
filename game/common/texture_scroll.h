// Scrolls the main texture ("_MainTex") of its object's renderer material, or of its user-interface
// image's material, to move skies, water, ground and backgrounds. In a game scene it moves only
// while the run is in Play. The offsets grow without bound; the textures must repeat.
#pragma once

#include "engine/core/component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"

namespace moxel {

class GameManager;

class TextureScroll : public engine::Behaviour {
 public:
  bool isGameLevel = true;            // scroll only while the run of "_Master" is in Play
  bool isUI = false;                  // the texture is the object's Image's, not its renderer's
  bool scrollY = false;               // also advance offsetY
  float scrollSpeedY = 0;             // y offset per scaled second (1 = one texture height)
  float scrollSpeedX = 0;             // x offset per scaled second (1 = one texture width)
  bool changeYOffset = false;         // renderers: write both offsets
  float offsetY = 0;                  // current y offset; the authored value is the start
  bool randomXOffsetAtStart = false;  // renderers: start the x offset at a random place in 0..1

  void OnStart() override;
  void OnTick() override;

 private:
  engine::Ref<GameManager> gameManager;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::MeshRenderer> renderer_;
  float offsetX = 0;
};

}  // namespace moxel
