// The engine's walks tell component families apart by a bit instead of a cast: every engine
// component type must answer As<T> exactly as a cast would, for every family.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/effects.h"
#include "engine/ui/scroll_pages.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "ui_test_util.h"

namespace engine {
namespace {

// Compares the pointers themselves and not only whether they are null, so a match must also arrive
// at the address a cast gives. The const form is checked separately because it is a different
// conversion.
template <class T>
void ExpectSameAsCast(Component* c) {
  EXPECT_EQ(As<T>(c), dynamic_cast<T*>(c));
  const Component* k = c;
  EXPECT_EQ(As<T>(k), dynamic_cast<const T*>(k));
}

TEST(ComponentKinds, EveryFamilyAnswersAsACastWould) {
  // Declares nothing about its family, so the answer for it has to come from what Behaviour sets
  // up.
  struct Listener : Behaviour {
    void OnLeaveView() override {}
  };
  struct Case {
    const char* name;
    // Returning a plain Component& drops the static type, so both As<T> and dynamic_cast have to
    // find the family at run time.
    std::function<Component&(GameObject&)> add;
  };
  // The lambdas spell out their return type because a deduced one would be a value, not a
  // reference to the component that was added.
  const Case cases[] = {
      {"behaviour", [](GameObject& o) -> Component& { return o.AddComponent<Listener>(); }},
      {"button", [](GameObject& o) -> Component& { return o.AddComponent<Button>(); }},
      {"touch area", [](GameObject& o) -> Component& { return o.AddComponent<TouchArea>(); }},
      {"scroll pages", [](GameObject& o) -> Component& { return o.AddComponent<ScrollPages>(); }},
      {"mesh renderer", [](GameObject& o) -> Component& { return o.AddComponent<MeshRenderer>(); }},
      {"particles", [](GameObject& o) -> Component& { return o.AddComponent<ParticleSystem>(); }},
      {"text mesh", [](GameObject& o) -> Component& { return o.AddComponent<TextMesh>(); }},
      {"camera", [](GameObject& o) -> Component& { return o.AddComponent<Camera>(); }},
      {"image", [](GameObject& o) -> Component& { return o.AddComponent<Image>(); }},
      {"raw image", [](GameObject& o) -> Component& { return o.AddComponent<RawImage>(); }},
      {"text", [](GameObject& o) -> Component& { return o.AddComponent<Text>(); }},
      {"shadow", [](GameObject& o) -> Component& { return o.AddComponent<Shadow>(); }},
      {"outline", [](GameObject& o) -> Component& { return o.AddComponent<Outline>(); }},
      {"rect", [](GameObject& o) -> Component& { return o.AddComponent<RectTransform>(); }},
      {"canvas", [](GameObject& o) -> Component& { return o.AddComponent<Canvas>(); }},
      {"body", [](GameObject& o) -> Component& { return o.AddComponent<Body2D>(); }},
      {"box collider", [](GameObject& o) -> Component& { return o.AddComponent<BoxCollider2D>(); }},
  };
  auto e = uitest::MakeEngine();
  uitest::Boot(*e, [](Engine&) {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each component gets an object of its own, so the families it belongs to cannot be mixed up
    // with those of another entry.
    Component& comp = c.add(e->CreateObject(c.name));
    // All families are asked for each component, so a wrong yes fails as surely as a wrong no: an
    // Image must give null for Body2D and itself for Graphic. A family without a line here goes
    // unchecked.
    ExpectSameAsCast<Behaviour>(&comp);
    ExpectSameAsCast<Drawable>(&comp);
    ExpectSameAsCast<Camera>(&comp);
    ExpectSameAsCast<Graphic>(&comp);
    ExpectSameAsCast<UiEffect>(&comp);
    ExpectSameAsCast<RectTransform>(&comp);
    ExpectSameAsCast<Body2D>(&comp);
    ExpectSameAsCast<MeshRenderer>(&comp);
    ExpectSameAsCast<Button>(&comp);
    ExpectSameAsCast<TouchArea>(&comp);
    ExpectSameAsCast<ScrollPages>(&comp);
    ExpectSameAsCast<Canvas>(&comp);
  }
  // A cast of null gives null, so As<T> has to do the same and not read a family bit through the
  // pointer.
  EXPECT_EQ(As<Behaviour>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace engine
