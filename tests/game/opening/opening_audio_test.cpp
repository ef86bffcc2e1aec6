/*
 * Checks which sounds the opening makes, and when, under the mute settings and after a visit to
 * the menu. Settings go into the store before the scenes are loaded, and a second hook can alter
 * the loaded scene before its first frame. The tests then advance the clock with RunTo and compare
 * the recorded sound events, or the mute and volume of the audio sources.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/flow/sound_manager.h"
#include "game/opening/opening_audio_manager.h"
#include "opening_test_scene.h"

namespace moxel {
namespace {

using testing::OpeningScene;

engine::AudioSource& SourceOf(const engine::Ref<engine::GameObject>& o) {
  return *o->GetComponent<engine::AudioSource>();
}

TEST(OpeningSound, MusicAndTheThreeStoryEffectsFollowTheSettings) {
  struct Case {
    int musicMute, audioMute;
    bool music;    // the track plays from 0.5 s
    bool effects;  // magic, skinChange and takeOff play as effects instead
  };
  // The effects stand in for the track, so {1, 0} is the one case that has them; {1, 1} has
  // neither.
  const Case cases[] = {{0, 0, true, false}, {0, 1, true, false}, {1, 0, false, true}, {1, 1, false, false}};
  for (const Case& c : cases) {
    OpeningScene s([c](engine::Store& st) {
      st.Write("MusicMute", c.musicMute);
      st.Write("AudioMute", c.audioMute);
    });
    bool musicEverActive = false;
    // 43.8 s is past the last effect at 43.1 s and before the menu loads at 43.9 s, so the
    // director still exists at each sample.
    s.RunTo(43.8, [&] { musicEverActive = musicEverActive || s.director->Music->activeSelf(); });
    const std::string label =
        "music mute " + std::to_string(c.musicMute) + ", audio mute " + std::to_string(c.audioMute);
    EXPECT_EQ(musicEverActive, c.music) << label;
    const auto track = s.Sounds("openingMusic");
    // Sounds returns events of every action, so a count of one also means the track was neither
    // restarted nor stopped by 43.8 s.
    ASSERT_EQ(track.size(), c.music ? 1u : 0u) << label;
    if (c.music) {
      EXPECT_EQ(track[0].source, "Music");
      EXPECT_NEAR(track[0].t, 0.5, 1.0 / 60 + 1e-6);
    }
    const std::pair<const char*, double> story[] = {
        {"magic", 26.55}, {"skinChange", 36.2}, {"takeOff", 43.1}};
    for (auto [clip, at] : story) {
      const auto played = s.Sounds(clip);
      ASSERT_EQ(played.size(), c.effects ? 1u : 0u) << clip << ", " << label;
      if (!c.effects) continue;
      EXPECT_EQ(played[0].source, "effects") << clip;
      EXPECT_EQ(played[0].action, "oneshot") << clip;
      // The window is centred half a frame late: magic must fall between 26.55 and about 26.567 s.
      EXPECT_NEAR(played[0].t, at + 1.0 / 120, 1.0 / 120 + 1e-6) << clip;
    }
  }
}

TEST(OpeningSound, TheMagicSoundPlaysOncePerShowing) {
  OpeningScene s([](engine::Store& st) { st.Write("MusicMute", 1); });
  // Some 27 frames follow the cue at 26.55 s, so a sound restarted on each of them would show as
  // extra events.
  s.RunTo(27);
  ASSERT_TRUE(s.director->magicSoundPlayed);
  EXPECT_EQ(s.Sounds("magic").size(), 1u);
}

TEST(OpeningSound, BothMutedSilencesEverySourceFromTheFirstFrame) {
  OpeningScene s([](engine::Store& st) {
    st.Write("MusicMute", 1);
    st.Write("AudioMute", 1);
  });
  for (auto* o : {&s.director->Music, &s.director->CubeBearOpeningAnimationSound}) {
    EXPECT_TRUE(SourceOf(*o).mute()) << (*o)->name();
    EXPECT_FLOAT_EQ(SourceOf(*o).volume(), 0) << (*o)->name();
  }
}

TEST(OpeningSound, EffectsMutedLeaveTheMusicAlone) {
  OpeningScene s([](engine::Store& st) { st.Write("AudioMute", 1); });
  EXPECT_FALSE(SourceOf(s.director->Music).mute());
  auto& boing = SourceOf(s.director->CubeBearOpeningAnimationSound);
  EXPECT_TRUE(boing.mute());
  EXPECT_FLOAT_EQ(boing.volume(), 0);
}

TEST(OpeningSound, WithEffectsMutedTheMusicIsBroughtUpAtHalfASecond) {
  // As if the audio manager had counted the track among the effects.
  OpeningScene s(
      [](engine::Store& st) { st.Write("AudioMute", 1); },
      [](OpeningScene& sc) {
        // This hook runs before the first frame, so the track is already listed when the mute
        // setting is applied; the ASSERT below confirms that.
        sc.e.FindComponent<OpeningAudioManager>()->audioObjs.push_back(&SourceOf(sc.director->Music));
      });
  auto& music = SourceOf(s.director->Music);
  ASSERT_TRUE(music.mute());
  s.RunTo(0.45);
  EXPECT_TRUE(music.mute());
  s.RunTo(0.55);
  EXPECT_FALSE(music.mute());
  EXPECT_FLOAT_EQ(music.volume(), 1);
  EXPECT_TRUE(s.director->Music->activeSelf());
}

TEST(OpeningSound, FromTheMenuItsFadedTrackEndsAsTheStorysMusicStarts) {
  for (int musicMute : {0, 1}) {
    OpeningScene s([musicMute](engine::Store& st) { st.Write("MusicMute", musicMute); },
                   [](OpeningScene& sc) {
                     // As the menu leaves it: its track still running, faded out for the load.
                     auto* music = sc.e.Find("Persistent_Obj")->GetComponent<SoundManager>()->music();
                     // The clip lasts only 10 ms (441 samples at 44100 Hz), so it has to loop to
                     // be still running at 0.5 s.
                     music->SetClip(engine::AudioClip::Make("menu01", std::vector<float>(441, 0.1f), 44100));
                     music->SetLoop(true);
                     music->Play();
                     music->SetVolume(0);
                   });
    s.RunTo(0.6);
    const auto menu = s.Sounds("menu01");
    ASSERT_FALSE(menu.empty()) << musicMute;
    EXPECT_EQ(menu.back().action, "stop") << musicMute;
    EXPECT_EQ(menu.back().source, "music") << musicMute;
    EXPECT_NEAR(menu.back().t, 0.5, 1.0 / 60 + 1e-6) << musicMute;
    EXPECT_EQ(s.Sounds("openingMusic").size(), musicMute ? 0u : 1u) << musicMute;
  }
}

TEST(OpeningSound, TheBearsDanceSoundPlaysWhileItsObjectIsActive) {
  OpeningScene s;
  s.RunTo(16.5);
  const auto boing = s.Sounds("bearOpeningAnimation");
  // The clip is 10 ms long, yet its stop is expected at 16.0 s, when the object is switched off.
  ASSERT_EQ(boing.size(), 2u);
  EXPECT_EQ(boing[0].action, "play");
  EXPECT_NEAR(boing[0].t, 13.1, 1.0 / 60 + 1e-6);
  EXPECT_EQ(boing[1].action, "stop");
  EXPECT_NEAR(boing[1].t, 16.0, 1.0 / 60 + 1e-6);
}

}  // namespace
}  // namespace moxel
