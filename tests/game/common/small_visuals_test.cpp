// The flip-book, the random texture pick and the loudness pulse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "common_rig.h"
#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/audio_visualizer.h"
#include "game/common/random_color_generation.h"
#include "game/common/texture_animation.h"

namespace moxel {
namespace {

using testing::CommonRig;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

engine::TexturePtr Named(const std::string& name) {
  auto t = std::make_shared<engine::Texture>(1, 1);
  t->SetName(name);
  return t;
}

// Makes a new material per call, so two renderers share one only when they are handed the same
// pointer.
engine::MaterialPtr Showing(const engine::TexturePtr& texture) {
  auto m = std::make_shared<engine::Material>();
  m->mainTexture = texture;
  return m;
}

// The names the renderer's material shows over the given frames, each change once, and the
// frame of the first change.
struct Shown {
  std::vector<std::string> names;
  // Counted from 1, so it equals the number of frames run when the change was seen; it stays -1 if
  // the name never changed.
  int firstChange = -1;
};

// Steps one frame at a time and reads the material after it. A name is added only when it differs
// from the last one, so a flip from a texture to itself leaves no trace, and the name seen after
// the first frame is not counted as a change.
Shown Watch(CommonRig& rig, int frames) {
  Shown shown;
  for (int i = 0; i < frames; ++i) {
    rig.Frames(1);
    const auto& m = rig.Get<engine::MeshRenderer>("Flip").sharedMaterial();
    const std::string name = m && m->mainTexture ? m->mainTexture->name() : "";
    if (shown.names.empty() || shown.names.back() != name) {
      if (!shown.names.empty() && shown.firstChange < 0) shown.firstChange = i + 1;
      shown.names.push_back(name);
    }
  }
  return shown;
}

TEST(TextureAnimation, FlipsForwardsBackwardsAndWithOneFrame) {
  struct Case {
    const char* name;
    std::vector<std::string> frames;
    bool reverse;
    std::vector<std::string> expected;
  };
  // The renderer's own texture shows until the first period is over, and the first flip already
  // steps away from index 0: forwards to "b", backwards round to "c". With a single frame the step
  // lands on index 0 again, so "own" gives way to "a" once and the later flips go unseen.
  const Case cases[] = {
      {"forwards", {"a", "b", "c"}, false, {"own", "b", "c", "a", "b", "c"}},
      {"backwards", {"a", "b", "c"}, true, {"own", "c", "b", "a", "c", "b"}},
      {"one frame", {"a"}, false, {"own", "a"}},
      {"one frame backwards", {"a"}, true, {"own", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommonRig rig;
    rig.Boot([&](engine::Engine& en) {
      auto& o = en.CreateObject("Flip");
      o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Showing(Named("own")));
      auto& f = o.AddComponent<TextureAnimation>();
      for (const auto& n : c.frames) f.textures.push_back(Named(n));
      f.playReverse = c.reverse;
      f.speed = 0.1f;
    });
    // 0.1 s a frame: five changes in 0.55 s.
    const Shown shown = Watch(rig, 33);
    EXPECT_THAT(shown.names, ElementsAreArray(c.expected));
    // A period of 0.1 s is six frames; the tolerance accepts a change on frame 6, 7 or 8, since
    // summed float steps may reach the limit a frame late.
    EXPECT_NEAR(shown.firstChange, 7, 1);  // one period after the start
    // Five steps from index 0 over three textures: forwards 5 mod 3 = 2, backwards -5 mod 3 = 1.
    EXPECT_EQ(rig.Get<TextureAnimation>("Flip").currentTexture, c.frames.size() == 1 ? 0 : c.reverse ? 1 : 2);
  }
}

TEST(RandomColorGeneration, PicksEveryEntryOnItsOwnMaterial) {
  // One choice pins the index to 0; four choices show that the range includes the last entry and
  // stops before the count.
  for (size_t count : {1u, 4u}) {
    SCOPED_TRACE(count);
    CommonRig rig;
    rig.Boot([](engine::Engine&) {});
    std::vector<engine::TexturePtr> choices;
    for (size_t i = 0; i < count; ++i) choices.push_back(Named(std::to_string(i)));
    auto shared = Showing(Named("shared"));
    // The prefab captures the choices and the shared material by reference, so it must not outlive
    // this pass of the loop.
    const engine::Prefab cube{[&](engine::Engine& en) -> engine::GameObject& {
      auto& o = en.CreateObject("Cube");
      o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(shared);
      o.AddComponent<RandomColorGeneration>().texture = choices;
      return o;
    }};
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
      // No frame runs between the cloning and the checks: the pick has to be made and applied by
      // the time Instantiate returns.
      engine::GameObject& clone = rig.e.Instantiate(cube, {0, 0, 0});
      const int n = clone.GetComponent<RandomColorGeneration>()->textureNumber;
      ASSERT_GE(n, 0);
      ASSERT_LT(n, static_cast<int>(count));
      EXPECT_EQ(clone.GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture, choices[n]);
      seen.insert(choices[n]->name());
    }
    // With four even choices, the chance that 100 draws miss one of them is about one in 10^12, so
    // a missing name means a wrong range.
    EXPECT_EQ(seen.size(), count);  // the last entry comes up too
    // The clones all start from this one material. Had a pick been written to it instead of to the
    // clone's own copy, its texture would have changed.
    EXPECT_EQ(shared->mainTexture->name(), "shared");
  }
}

// A source playing a clip of constant magnitude 0.2 with alternating signs.
std::shared_ptr<engine::AudioClip> Buzz() {
  std::vector<float> s(44100);
  // The alternating signs make a plain sum cancel to zero, so the expected pulse appears only if
  // magnitudes are added up.
  for (size_t i = 0; i < s.size(); ++i) s[i] = i % 2 ? 0.2f : -0.2f;
  return engine::AudioClip::Make("buzz", std::move(s), 44100);
}

TEST(AudioVisualizer, PulsesWithTheOutputAndRestsInSilence) {
  for (int aspectFix : {0, 1}) {
    SCOPED_TRACE(aspectFix);
    CommonRig rig;
    // Stored before Boot, so that the setting is in place when the visualizer starts.
    rig.e.store.Write("AspectRatioFix", aspectFix);
    rig.Boot([](engine::Engine& en) {
      auto& o = en.CreateObject("Speaker");
      o.transform().SetLocalScale({1, 2, 3});
      o.AddComponent<AudioVisualizer>().amplitude = 0.01f;
      en.CreateObject("Radio").AddComponent<engine::AudioSource>(engine::AudioSourceDef{.clip = Buzz()});
    });
    // The setting shrinks the resting scale on all three axes: a height of 2 becomes 1.76 and a
    // depth of 3 becomes 2.64.
    const float k = aspectFix ? 0.88f : 1.f;
    auto scale = [&] { return rig.e.Find("Speaker")->transform().localScale(); };
    rig.Frames(2);
    EXPECT_EQ(scale(), engine::Vec3(2 * k, 2 * k, 3 * k));  // silence: x from the resting height
    rig.Get<engine::AudioSource>("Radio").Play();
    rig.Frames(2);  // a tick reads what the frames before it played
    // 500 samples of magnitude 0.2, times 0.01.
    const engine::Vec3 loud = scale();
    // 500 * 0.2 * 0.01 = 1 is added to each axis on top of the resting scale: (3, 3, 4) without
    // the setting, (2.76, 2.76, 3.64) with it. The factor k does not scale the pulse.
    EXPECT_NEAR(loud.x, 2 * k + 1, 1e-3f);
    EXPECT_NEAR(loud.y, 2 * k + 1, 1e-3f);
    EXPECT_NEAR(loud.z, 3 * k + 1, 1e-3f);
    rig.Get<engine::AudioSource>("Radio").Stop();
    // Two frames again, because the first tick after Stop may still read sound played before it.
    rig.Frames(2);
    EXPECT_EQ(scale(), engine::Vec3(2 * k, 2 * k, 3 * k));
  }
}

}  // namespace
}  // namespace moxel
