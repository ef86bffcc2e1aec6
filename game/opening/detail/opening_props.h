// Internal: the authored content of the opening scene (its world of boxes, its signs and its
// clips), built by opening_scene.cpp.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "game/content/shapes/moxel_shapes.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace moxel::opening {

// Palette of the opening: a pastel dusk over a floating meadow.
namespace palette {
const engine::Color kSky = engine::Color::Hex(0xC9CDF5);
const engine::Color kLogoSky = engine::Color::Hex(0xFFF3E6);
const engine::Color kInk = engine::Color::Hex(0x4A3F5C);
const engine::Color kSoftInk = engine::Color::Hex(0x6E6484);  // small text, 4.5:1 on the logo sky
const engine::Color kTitle = engine::Color::Hex(0x5B4BC4);    // 4:1 on the sky, 6:1 on white
const engine::Color kMoon = engine::Color::Hex(0xFFF2C2);
// The moon's night in the last shot: a deep blue sky and a cool, dimmer light.
const engine::Color kNightSky = engine::Color::Hex(0x1F2656);
const engine::Color kNightLight = engine::Color::Hex(0xD8DEFF);
const engine::Color kNightAmbient = engine::Color::Hex(0x5E6496);
}  // namespace palette

// Where things stand in the world (world units; the bear's feet on y = 0 at the origin).
namespace layout {
const engine::Vec3 kBearBase{0, 0.9f, 0};           // the bear controller's rest position
const engine::Vec3 kLogoStage{-29.40765f, 120, 0};  // parent of the maker's logo: it lands on world x = 0
const engine::Vec3 kCamera1{0, 120.2f, -9};
const engine::Vec3 kParrot9Perch{1.5f, 3.5f, 0.3f};
const engine::Vec3 kFeatherStart{0.85f, 5.3f, -0.4f};
const engine::Vec3 kFeatherEnd{0.1f, 2.55f, -0.25f};  // resting on the bear's head
}  // namespace layout

struct BoxSpec {
  engine::Vec3 position;
  engine::Vec3 size;
};

// Flat materials and single boxes come from the shared shapes (FlatMaterial, AddBox).
engine::MaterialPtr Picture(const engine::TexturePtr& texture);
// One mesh of many boxes (drawn in one go).
engine::MeshPtr MergedBoxes(const std::vector<BoxSpec>& boxes);
engine::GameObject& Boxes(engine::Engine& e, const char* name, engine::GameObject* parent,
                          const std::vector<BoxSpec>& boxes, const engine::MaterialPtr& mat);
// A camera rotation that looks from one point at another.
engine::Quat LookAt(engine::Vec3 from, engine::Vec3 to);

// World (opening_world.cpp).
void BuildIsland(engine::Engine& e);
void BuildSky(engine::Engine& e, engine::Vec3 moonCentre, float moonRadius);
// A parrot of boxes facing +x with its wings flapping; returns its "Model" object.
engine::GameObject& BuildParrot(engine::Engine& e, engine::GameObject& parent, engine::Color body,
                                engine::Color wing);
engine::GameObject& BuildFeather(engine::Engine& e);
engine::GameObject& BuildShine(engine::Engine& e, engine::GameObject& parent);

// On the last shot's camera: once it is active, night falls (the scene's light and fog turn to
// the night palette; the camera's own sky is built dark).
class MoonNight : public engine::Behaviour {
 public:
  void OnLateTick() override;

 private:
  bool fallen_ = false;
};

// Signs (opening_signs.cpp).
engine::GameObject& BuildMakerLogo(engine::Engine& e, engine::GameObject& stage);
engine::GameObject& BuildPresentsLine(engine::Engine& e, engine::GameObject& stage);
engine::GameObject& BuildProductLogo(engine::Engine& e, engine::GameObject& holder);
engine::GameObject& BuildSpeechBubble(engine::Engine& e, engine::GameObject& parent);
engine::GameObject& BuildTweetBubble(engine::Engine& e, engine::GameObject& parent);
engine::GameObject& BuildAttentionMark(engine::Engine& e, engine::GameObject& parent);

// Clips (opening_clips.cpp).
engine::ClipPtr CameraMove(const std::string& name, engine::Vec3 fromPos, engine::Vec3 fromLook,
                           engine::Vec3 toPos, engine::Vec3 toLook, float seconds);
engine::ClipPtr BearControllerJump1();
engine::ClipPtr BearControllerBigJump();
engine::ClipPtr BearControllerFlyToTheMoon(engine::Vec3 towardsMoon);
// A flight through timed points (parent space), the model turned to face each leg; the model
// hides at the end when hideAtEnd is set.
engine::ClipPtr ParrotFlight(const std::string& name, const std::vector<engine::Key<engine::Vec3>>& path,
                             engine::WrapMode wrap, bool hideAtEnd);
engine::ClipPtr FeatherFall();
engine::ClipPtr ShineSpin();

}  // namespace moxel::opening
