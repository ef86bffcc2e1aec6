/*
 * Builds the bear as a tree of boxes and joints under one root, and keyframes the clips that move
 * it. The clips address parts by their path below the root, such as "Head/Face", with "" for the
 * root itself, so renaming or moving a part in BuildCubeBear means changing the keys too. BearClip
 * looks clips up by name in a map held through the content cache, and BuildCubeBear hangs them on
 * the root's Animation. Fur, muzzle and dark materials are shared through BearLook, while the face
 * materials are made anew for each bear.
 */
#include "game/content/bear/cube_bear.h"

#include <map>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/game_content/content_cache.h"
#include "game/content/shapes/moxel_shapes.h"

namespace moxel {

using engine::GameObject;
using engine::Vec3;
using Interp = engine::Interpolation;

namespace {

// An empty object at a joint. The box hangs below it as a child, so turning the pivot swings the
// limb about the shoulder or hip instead of about its own middle.
GameObject& Pivot(engine::Engine& e, const char* name, GameObject* parent, Vec3 pos) {
  GameObject& o = e.CreateObject(name, parent);
  o.transform().SetLocalPosition(pos);
  return o;
}

// Transparent because the face texture is clear around the features, letting the fur of the head
// show through.
engine::MaterialPtr FaceMaterial(const engine::TexturePtr& tex) {
  auto m = std::make_shared<engine::Material>();
  m->mainTexture = tex;
  m->unlit = true;
  m->transparent = true;
  return m;
}

// Shared pieces of several clips.
void NormalFace(engine::AnimationClip& c) {
  // Both faces are keyed at time 0, so the clip sets the right one whichever face the clip before
  // it left showing.
  c.Active("Head/Face", {{0, true}});
  c.Active("Head/FaceSad", {{0, false}});
}
void SadFace(engine::AnimationClip& c) {
  c.Active("Head/Face", {{0, false}});
  c.Active("Head/FaceSad", {{0, true}});
}
// Adds one mirrored key per arm. 0 hangs straight down, 90 points straight out to the side and 135
// reaches above the shoulder. Callers add their keys in rising time.
void ArmsAt(engine::AnimationClip& c, float t, float angle, std::vector<engine::Key<Vec3>>& l,
            std::vector<engine::Key<Vec3>>& r) {
  l.push_back({t, {0, 0, -angle}});
  r.push_back({t, {0, 0, angle}});
}

std::map<std::string, engine::ClipPtr> MakeClips() {
  using engine::AnimationClip;
  using engine::WrapMode;
  std::map<std::string, engine::ClipPtr> clips;
  // Stored under the clip's own name, so a second clip of the same name would replace the first.
  auto add = [&](std::shared_ptr<AnimationClip> c) { clips[c->name()] = c; };

  {  // Breathing and a small sway.
    auto c = std::make_shared<AnimationClip>("Idle", WrapMode::Loop, 1.6f);
    // Keys are whole local positions, not offsets: 0.75 is the height BuildCubeBear gives the
    // head, and must follow it if that changes. The first and last keys match so the loop has no
    // jump.
    c->Position("Head", {{0, {0, 0.75f, 0}}, {0.8f, {0, 0.79f, 0}}, {1.6f, {0, 0.75f, 0}}}, Interp::Smooth);
    c->Scale("Body", {{0, {1, 1, 1}}, {0.8f, {1.03f, 0.98f, 1.03f}}, {1.6f, {1, 1, 1}}}, Interp::Smooth);
    std::vector<engine::Key<Vec3>> l, r;
    ArmsAt(*c, 0, 8, l, r);
    ArmsAt(*c, 0.8f, 14, l, r);
    ArmsAt(*c, 1.6f, 8, l, r);
    c->Euler("Arm_L", l, Interp::Smooth).Euler("Arm_R", r, Interp::Smooth);
    // One level key on the root undoes a lean left by another clip, such as OneHandStanding.
    c->Euler("", {{0, {0, 0, 0}}});
    NormalFace(*c);
    add(c);
  }
  {  // One big flap of both arms.
    auto c = std::make_shared<AnimationClip>("Fly", WrapMode::Once, 0.4f);
    std::vector<engine::Key<Vec3>> l, r;
    ArmsAt(*c, 0, 20, l, r);
    // The arms whip up to 135 in 0.08 s and take the other 0.32 s to come down, which gives the
    // flap its snap.
    ArmsAt(*c, 0.08f, 135, l, r);
    ArmsAt(*c, 0.22f, 60, l, r);
    ArmsAt(*c, 0.4f, 25, l, r);
    c->Euler("Arm_L", l, Interp::Smooth).Euler("Arm_R", r, Interp::Smooth);
    c->Euler("Leg_L", {{0, {0, 0, 0}}, {0.1f, {-25, 0, 0}}, {0.4f, {0, 0, 0}}}, Interp::Smooth);
    c->Euler("Leg_R", {{0, {0, 0, 0}}, {0.1f, {-25, 0, 0}}, {0.4f, {0, 0, 0}}}, Interp::Smooth);
    NormalFace(*c);
    add(c);
  }
  {  // The sad face, arms hanging, head down.
    // ClampForever holds the last pose, arms at 4 and head bent by 14, once the half second is
    // over.
    auto c = std::make_shared<AnimationClip>("SadFace", WrapMode::ClampForever, 0.5f);
    std::vector<engine::Key<Vec3>> l, r;
    ArmsAt(*c, 0, 30, l, r);
    ArmsAt(*c, 0.5f, 4, l, r);
    c->Euler("Arm_L", l, Interp::Smooth).Euler("Arm_R", r, Interp::Smooth);
    c->Euler("Head", {{0, {0, 0, 0}}, {0.5f, {14, 0, 0}}}, Interp::Smooth);
    SadFace(*c);
    add(c);
  }
  {  // The menu's entrance: two hops and a wave.
    auto c = std::make_shared<AnimationClip>("IntroNewGameAnimation", WrapMode::Once, 2.6f);
    c->Position("",
                {{0, {0, 3, 0}},
                 {0.45f, {0, 0, 0}},
                 {0.7f, {0, 0.6f, 0}},
                 {0.95f, {0, 0, 0}},
                 {1.2f, {0, 0.4f, 0}},
                 {1.45f, {0, 0, 0}}},
                Interp::Smooth);
    // The squashes fall on the first two landings of the position keys, 0.45 and 0.95; the second
    // is milder because that hop falls from 0.6 rather than 3.
    c->Scale("",
             {{0, {1, 1, 1}},
              {0.45f, {1.15f, 0.85f, 1.15f}},
              {0.6f, {1, 1, 1}},
              {0.95f, {1.1f, 0.9f, 1.1f}},
              {1.1f, {1, 1, 1}}},
             Interp::Smooth);
    // Two equal keys hold the arm still until 1.5 s, just after the last landing at 1.45 s, so the
    // wave starts with the bear standing.
    c->Euler("Arm_R",
             {{0, {0, 0, 10}},
              {1.5f, {0, 0, 10}},
              {1.7f, {0, 0, 150}},
              {1.9f, {0, 0, 120}},
              {2.1f, {0, 0, 150}},
              {2.3f, {0, 0, 120}},
              {2.6f, {0, 0, 10}}},
             Interp::Smooth);
    c->Euler("Arm_L", {{0, {0, 0, -10}}});
    NormalFace(*c);
    add(c);
  }
  {  // Looking around in the menu.
    auto c = std::make_shared<AnimationClip>("IntroPlayerMovements", WrapMode::Loop, 6);
    // Pairs of equal keys make the head linger for a second on each side. It faces forward from 5
    // s to the end, while the small hop below peaks at 5.2 s.
    c->Euler("Head",
             {{0, {0, 0, 0}},
              {1, {0, 25, 0}},
              {2, {0, 25, 0}},
              {3, {0, -25, 0}},
              {4, {0, -25, 0}},
              {5, {0, 0, 0}}},
             Interp::Smooth);
    c->Position("", {{0, {0, 0, 0}}, {4.9f, {0, 0, 0}}, {5.2f, {0, 0.35f, 0}}, {5.5f, {0, 0, 0}}},
                Interp::Smooth);
    c->Euler("Arm_L", {{0, {0, 0, -8}}, {3, {0, 0, -14}}, {6, {0, 0, -8}}}, Interp::Smooth);
    c->Euler("Arm_R", {{0, {0, 0, 8}}, {3, {0, 0, 14}}, {6, {0, 0, 8}}}, Interp::Smooth);
    NormalFace(*c);
    add(c);
  }
  {  // Standing on one paw: the body held level on the straight arm "Arm_R", the other arm up in the
     // air and the legs split, a circus freeze; the paw stays on kHandstandPaw while they sway.
    auto c = std::make_shared<AnimationClip>("OneHandStanding", WrapMode::Loop, 2);
    const float arm = 100, lean = -arm;  // the lean turns the arm straight down
    // The paw's tip in root space: the shoulder of Arm_R plus the arm's 0.6 reach, turned by 100
    // degrees, about (1.15, 0.28, 0). The reach is the bottom of the pad in BuildCubeBear (0.27 +
    // 0.3 + 0.03), so shoulder and paw sizes must change together with this line.
    const Vec3 tip = Vec3(0.56f, 0.18f, 0) + engine::FromEuler(0, 0, arm) * Vec3(0, -0.6f, 0);
    c->Euler("", {{0, {0, 0, lean}}});
    // Solves root + lean × tip = kHandstandPaw for the root, which puts the turned tip exactly on
    // that point.
    c->Position("", {{0, kHandstandPaw - engine::FromEuler(0, 0, lean) * tip}});
    // The root and this arm have one key each and so never move; the sway below is left to the
    // free arm and the legs, or the paw would slide.
    c->Euler("Arm_R", {{0, {0, 0, arm}}});
    c->Euler("Arm_L", {{0, {0, 0, -95}}, {1, {0, 0, -125}}, {2, {0, 0, -95}}}, Interp::Smooth);
    c->Euler("Leg_L", {{0, {0, 0, -18}}, {1, {0, 0, -40}}, {2, {0, 0, -18}}}, Interp::Smooth);
    c->Euler("Leg_R", {{0, {0, 0, 34}}, {1, {0, 0, 16}}, {2, {0, 0, 34}}}, Interp::Smooth);
    c->Euler("Head", {{0, {0, 0, 12}}});
    NormalFace(*c);
    add(c);
  }
  {  // A little dance.
    auto c = std::make_shared<AnimationClip>("OpeningAnimation", WrapMode::Loop, 1.2f);
    // The tilt peaks at 0.3 and 0.9 s together with the hops, each time towards the arm that is
    // up: Arm_L at 0.3, Arm_R at 0.9.
    c->Euler("",
             {{0, {0, 0, 0}}, {0.3f, {0, 0, 8}}, {0.6f, {0, 0, 0}}, {0.9f, {0, 0, -8}}, {1.2f, {0, 0, 0}}},
             Interp::Smooth);
    c->Position(
        "",
        {{0, {0, 0, 0}}, {0.3f, {0, 0.25f, 0}}, {0.6f, {0, 0, 0}}, {0.9f, {0, 0.25f, 0}}, {1.2f, {0, 0, 0}}},
        Interp::Smooth);
    c->Euler("Arm_L", {{0, {0, 0, -30}}, {0.3f, {0, 0, -150}}, {0.6f, {0, 0, -30}}, {1.2f, {0, 0, -30}}},
             Interp::Smooth);
    c->Euler("Arm_R", {{0, {0, 0, 30}}, {0.6f, {0, 0, 30}}, {0.9f, {0, 0, 150}}, {1.2f, {0, 0, 30}}},
             Interp::Smooth);
    NormalFace(*c);
    add(c);
  }
  {  // The smile fades: arms drop, head tilts.
    // Starts from the dance's first and last pose, root level and arms at 30, so it joins on
    // smoothly at a loop's end.
    auto c = std::make_shared<AnimationClip>("OpeningAnimationTransitionSadFace", WrapMode::ClampForever, 1);
    c->Euler("", {{0, {0, 0, 0}}});
    c->Position("", {{0, {0, 0, 0}}});
    c->Euler("Head", {{0, {0, 0, 0}}, {1, {10, 0, 12}}}, Interp::Smooth);
    c->Euler("Arm_L", {{0, {0, 0, -30}}, {1, {0, 0, -6}}}, Interp::Smooth);
    c->Euler("Arm_R", {{0, {0, 0, 30}}, {1, {0, 0, 6}}}, Interp::Smooth);
    // Both faces switch at the same 0.5 s, halfway through the droop, so there is no moment with
    // two faces or none.
    c->Active("Head/Face", {{0, true}, {0.5f, false}});
    c->Active("Head/FaceSad", {{0, false}, {0.5f, true}});
    add(c);
  }
  {  // Trying to fly, sadly.
    auto c = std::make_shared<AnimationClip>("SadFaceFly", WrapMode::Loop, 0.6f);
    std::vector<engine::Key<Vec3>> l, r;
    ArmsAt(*c, 0, 20, l, r);
    // The arms get just past level, 95 against the 135 of Fly, and keep beating in a loop.
    ArmsAt(*c, 0.3f, 95, l, r);
    ArmsAt(*c, 0.6f, 20, l, r);
    c->Euler("Arm_L", l, Interp::Smooth).Euler("Arm_R", r, Interp::Smooth);
    c->Euler("Head", {{0, {10, 0, 0}}});
    SadFace(*c);
    add(c);
  }
  {  // Giving up: arms low, a slow sway.
    auto c = std::make_shared<AnimationClip>("SadFaceArmsLow", WrapMode::Loop, 2.4f);
    std::vector<engine::Key<Vec3>> l, r;
    ArmsAt(*c, 0, 3, l, r);
    ArmsAt(*c, 1.2f, 8, l, r);
    ArmsAt(*c, 2.4f, 3, l, r);
    c->Euler("Arm_L", l, Interp::Smooth).Euler("Arm_R", r, Interp::Smooth);
    c->Euler("Head", {{0, {16, 0, -6}}, {1.2f, {16, 0, 6}}, {2.4f, {16, 0, -6}}}, Interp::Smooth);
    // Puts the root back upright at its origin, since the keys above move just the arms and head.
    c->Euler("", {{0, {0, 0, 0}}});
    c->Position("", {{0, {0, 0, 0}}});
    SadFace(*c);
    add(c);
  }
  return clips;
}

}  // namespace

// Gives null for a name MakeClips does not make, so the spelling must match exactly.
engine::ClipPtr BearClip(const engine::Engine& engine, const std::string& name) {
  const auto& clips = ContentCache::Of(engine).Once([] { return MakeClips(); });
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second;
}

// The bear faces -z: belly, snout and faces have negative z, the tail positive. Boxes overlap a
// little so no gap shows; the body's top is at 0.35 and the head's bottom at 0.325.
GameObject& BuildCubeBear(engine::Engine& e, GameObject* parent, BearOptions options) {
  BearLook& look = BearLook::Of(e);
  // An index outside the list, such as -1, keeps the current fur. The fur material is shared, so
  // picking a skin here also recolours bears already built from this look.
  if (options.skin >= 0 && options.skin < static_cast<int>(look.skins.size()))
    look.fur->mainTexture = look.skins[options.skin];
  GameObject& root = e.CreateObject("CubeBear", parent);
  GameObject& body = AddBox(e, "Body", &root, {0, -0.15f, 0}, {1.0f, 1.0f, 0.8f}, look.fur);
  AddBox(e, "Belly", &body, {0, -0.08f, -0.41f}, {0.6f, 0.6f, 0.04f}, look.muzzle);
  AddBox(e, "Tail", &body, {0, -0.3f, 0.44f}, {0.22f, 0.22f, 0.12f}, look.fur);
  GameObject& head = AddBox(e, "Head", &root, {0, 0.75f, 0}, {1.0f, 0.85f, 0.85f}, look.fur);
  for (float side : {-1.f, 1.f}) {
    GameObject& ear = AddBox(e, side < 0 ? "Ear_L" : "Ear_R", &head, {0.38f * side, 0.5f, 0.05f},
                             {0.3f, 0.3f, 0.2f}, look.fur);
    AddBox(e, "EarInner", &ear, {0, -0.01f, -0.11f}, {0.16f, 0.16f, 0.03f}, look.muzzle);
  }
  GameObject& snout = AddBox(e, "Snout", &head, {0, -0.17f, -0.5f}, {0.42f, 0.28f, 0.18f}, look.muzzle);
  AddBox(e, "Nose", &snout, {0, 0.07f, -0.1f}, {0.18f, 0.1f, 0.05f}, look.dark);
  for (bool sad : {false, true}) {
    GameObject& face = e.CreateObject(sad ? "FaceSad" : "Face", &head);
    // The head's front is at z -0.425, so -0.43 lifts the face 0.005 off it and the two surfaces
    // do not flicker through each other.
    face.transform().SetLocalPosition({0, 0.04f, -0.43f});
    face.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad({0.92f, 0.8f}),
                                            FaceMaterial(sad ? look.sadFace : look.face));
    // Starts with the normal face; from then on the clips switch the two.
    face.SetActive(!sad);
  }
  for (float side : {-1.f, 1.f}) {
    GameObject& arm = Pivot(e, side < 0 ? "Arm_L" : "Arm_R", &root, {0.56f * side, 0.18f, 0});
    // Matches the 8 degrees that open Idle, so the arms do not jump when it starts.
    arm.transform().SetLocalEulerAngles({0, 0, 8 * side});
    // The box reaches from 0.04 above the shoulder to 0.58 below it, so the joint stays covered as
    // the arm turns.
    GameObject& paw = AddBox(e, "Paw", &arm, {0, -0.27f, 0}, {0.26f, 0.62f, 0.32f}, look.fur);
    AddBox(e, "Pad", &paw, {0, -0.3f, 0}, {0.2f, 0.06f, 0.26f}, look.dark);
    GameObject& leg = Pivot(e, side < 0 ? "Leg_L" : "Leg_R", &root, {0.27f * side, -0.6f, 0});
    AddBox(e, "Foot", &leg, {0, -0.12f, -0.04f}, {0.34f, 0.36f, 0.44f}, look.fur);
  }
  auto& anim = root.AddComponent<engine::Animation>();
  // A new clip must be made in MakeClips and named here as well; a name missing there would pass
  // null to AddClip.
  for (const char* name :
       {"Idle", "Fly", "SadFace", "IntroNewGameAnimation", "IntroPlayerMovements", "OneHandStanding",
        "OpeningAnimation", "OpeningAnimationTransitionSadFace", "SadFaceFly", "SadFaceArmsLow"})
    anim.AddClip(BearClip(e, name));
  if (options.withAudioSource)
    root.AddComponent<engine::AudioSource>(engine::AudioSourceDef{.traceName = "bear"});
  return root;
}

}  // namespace moxel
