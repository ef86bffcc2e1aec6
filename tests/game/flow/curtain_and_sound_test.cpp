/*
 * Tests the curtain and the sounds of the object that outlives scene loads, on an engine with a
 * null audio backend. Boot must come first in a test, because it builds that object in scene 0 and
 * fills the two pointers the checks go through. Time then passes only through Frames, 60 to the
 * second, and effects are judged by the engine's trace, not by samples.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/content/audio/clip_library.h"
#include "game/content/game_content/game_content.h"
#include "game/flow/persistent_object.h"
#include "game/flow/sound_manager.h"
#include "game/flow/transition_screen.h"
#include "game/support/headless_game.h"

namespace moxel {
namespace {

using Curtain = TransitionScreen::States;

const ClipLibrary& Clips() { return testing::SharedClips(); }

// Separate from the gtest fixture so that one test can make several rigs, each with a fresh
// engine. The trace listener captures this, so a rig must stay where it was made.
struct PersistentRig {
  engine::Engine e;
  TransitionScreen* curtain = nullptr;
  SoundManager* sound = nullptr;
  std::vector<nlohmann::json> sounds;
  void Boot(bool audioMute = false) {
    InstallGameContent(e, testing::SharedClipLibrary());  // the services read their configuration there
    e.AddSystem(std::make_unique<engine::UiSystem>(e));
    e.AddSystem(std::make_unique<engine::AudioSystem>(e, engine::AudioBackend::Null));
    e.trace.AddListener([this](const nlohmann::json& j) {
      if (j["ev"] == "sound") sounds.push_back(j);
    });
    // Stored before e.Boot, so the setting is already there when the persistent object is built.
    e.store.Write("AudioMute", audioMute ? 1 : 0);
    e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, Clips()); });
    e.scenes.Register(1, "Next", [](engine::Engine&) {});
    e.Boot(0);
    curtain = e.Find("Persistent_Obj")->GetComponent<TransitionScreen>();
    sound = e.Find("Persistent_Obj")->GetComponent<SoundManager>();
  }
  engine::Image& Bg() { return *curtain->bgImage->GetComponent<engine::Image>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(1.f / 60);
  }
};

struct Persistent : ::testing::Test, PersistentRig {};

TEST_F(Persistent, TheCurtainMovesOnRealTimeWhileTheClockIsFrozen) {
  Boot();
  EXPECT_TRUE(curtain->fsm.Is(Curtain::Init));
  EXPECT_FLOAT_EQ(Bg().fillAmount(), 0);
  // Scaled time now stands still, so whatever moves below is driven by real time.
  e.time.SetScale(0);
  curtain->fsm.ChangeState(Curtain::TransitionStart);
  Frames(6);  // 0.1 s at 5 per second: half closed
  EXPECT_NEAR(Bg().fillAmount(), 0.5f, 0.02f);
  Frames(6);
  EXPECT_FLOAT_EQ(Bg().fillAmount(), 1);
  curtain->fsm.ChangeState(Curtain::TransitionEnd);
  EXPECT_EQ(Bg().fillOrigin(), 0);  // the wipe goes on in the same direction
  Frames(13);  // float steps leave a last sliver for the 13th frame
  EXPECT_FLOAT_EQ(Bg().fillAmount(), 0);
  // The texture scrolls 2 more real seconds, then stops.
  Frames(110);
  // The two seconds count from the end of the wipe, about 13 frames after the state change. Here
  // 110 frames, or 1.83 s, have passed since then, and after 20 more it is 2.17 s.
  EXPECT_FALSE(curtain->stopScrolling);
  Frames(20);
  EXPECT_TRUE(curtain->stopScrolling);
  const float stopped = curtain->offsetX;
  Frames(30);
  EXPECT_FLOAT_EQ(curtain->offsetX, stopped);
}

TEST_F(Persistent, TheScrollContinuesAcrossLoads) {
  Boot();
  curtain->fsm.ChangeState(Curtain::TransitionStart);
  Frames(30);
  const float before = curtain->offsetX;
  EXPECT_GT(before, 0);
  e.scenes.LoadScene(1);
  Frames(1);
  ASSERT_EQ(e.scenes.ActiveName(), "Next");
  curtain->fsm.ChangeState(Curtain::TransitionEnd);
  Frames(20);
  // Had the load restarted the timer, it would hold some 21 frames against the 30 before, and the
  // offset would be smaller.
  EXPECT_GT(curtain->offsetX, before);  // myTimer is never reset
  EXPECT_NEAR(curtain->offsetX, curtain->myTimer * curtain->scrollSpeedX, 1e-5);
}

TEST_F(Persistent, MutedEffectsSilenceTheWhooshAndEveryEffect) {
  for (bool mute : {false, true}) {
    PersistentRig f;
    f.Boot(mute);
    f.curtain->fsm.ChangeState(Curtain::TransitionStart);
    f.sound->PlayAudio(f.sound->point);
    f.sound->PlayBearAudio(f.sound->tap);
    f.Frames(1);
    bool whoosh = false, point = false;
    for (auto& j : f.sounds) {
      whoosh |= j["clip"] == "whoosh";
      point |= j["clip"] == "point";
    }
    // The unmuted pass proves that both sounds do reach the trace, which gives the silence of the
    // muted pass its meaning.
    EXPECT_EQ(whoosh, !mute);
    EXPECT_EQ(point, !mute);
  }
}

TEST_F(Persistent, MusicAndPitchesBelongToThePersistentSources) {
  Boot();
  engine::AudioSource* music = sound->music();
  music->SetClip(sound->music01);
  sound->PlayMusic(sound->music01);
  EXPECT_TRUE(music->IsPlaying());
  music->SetPitch(1.3f);
  sound->effects()->SetPitch(1.2f);
  sound->ResetPitch();
  EXPECT_FLOAT_EQ(music->pitch(), 1);
  EXPECT_FLOAT_EQ(sound->effects()->pitch(), 1);
  e.scenes.LoadScene(1);
  Frames(2);
  EXPECT_TRUE(music->IsPlaying());  // the music plays on across a load
  EXPECT_EQ(sound->buttonPress.size(), 3u);
  EXPECT_NE(sound->Pick(sound->buttonPress), nullptr);
}

}  // namespace
}  // namespace moxel
