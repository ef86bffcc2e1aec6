// The menu's panels, settings toggles, bear skins, links and the quit button.
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/link_opener.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/game_config.h"
#include "game/content/bear/cube_bear.h"
#include "game/flow/sound_manager.h"
#include "menu_fixture.h"

namespace moxel::testing {
namespace {

using Settings = MenuFixture;

// The cast holds because Boot registers a RecordingLinkOpener under this type; a different opener
// there would need a change here.
std::vector<std::string> Opened(MenuFixture& f) {
  auto* opener = static_cast<engine::RecordingLinkOpener*>(f.e->GetSystem<engine::LinkOpener>());
  return opener->opened();
}

// Opens two panels on top of each other and closes them one at a time, checking both flags after
// each step. The waits let a panel finish sliding before its resting height is compared or a
// button on it is tapped.
TEST_F(Settings, PanelsOpenIndependentlyAndTheDimClosesIts) {
  Boot([](engine::Store& s) { Veteran(s, 0); });
  Tap("Button_Setup");
  Frames(60);
  EXPECT_FLOAT_EQ(menu->setupPanel->transform().localPosition().y, -70);
  menu->GUI_Button_ShowPanel(Find("Button_Leaderboard"));
  EXPECT_TRUE(menu->showSetupPanel);
  EXPECT_TRUE(menu->showLeaderboardPanel);
  Frames(60);
  TapAt({540, 60});  // the leaderboard's dim lies over the setup panel's
  EXPECT_FALSE(menu->showLeaderboardPanel);
  EXPECT_TRUE(menu->showSetupPanel);
  Frames(60);
  // Looked up below the setup panel, so the button pressed belongs to this panel whatever others
  // are called.
  Tap(*menu->setupPanel->FindDescendant("Close Button"));
  EXPECT_FALSE(menu->showSetupPanel);
  Frames(90);
  EXPECT_FLOAT_EQ(menu->setupPanel->transform().localPosition().y, 1500);
  EXPECT_FLOAT_EQ(menu->quitPanel->transform().localPosition().y, -860);
}

// The same button is pressed twice, to mute and to unmute. Plays are counted from the trace, not
// from loudness, so the click counts even when the effects volume has just gone to 0.
TEST_F(Settings, TheAudioToggleSoundsOnceEachWay) {
  Boot([](engine::Store& s) { Veteran(s, 0); });
  auto* sound = e->Find("Persistent_Obj")->GetComponent<SoundManager>();
  auto* icon = menu->audioButton->GetComponent<engine::Image>();
  for (int mute : {1, 0}) {
    ClearEvents();
    menu->GUI_ButtonAction(Find("Audio Button"));
    EXPECT_EQ(Read("AudioMute"), mute);
    EXPECT_EQ(TimesPlayed("buttonPress"), 1) << mute;
    EXPECT_FLOAT_EQ(sound->effects()->volume(), mute ? 0.f : 1.f);
    // The parentheses keep the commas of the braced colour from splitting the macro's arguments.
    EXPECT_EQ(icon->color(), mute ? (engine::Color{0.5f, 0.5f, 0.5f, 1}) : engine::Color::White());
  }
}

// Calls the button handlers directly, so the setup panel need not be open. The widths come from
// the sizes Veteran stores, and the label's font size changes along with its word.
TEST_F(Settings, MusicNightAndGraphicsToggle) {
  Boot([](engine::Store& s) { Veteran(s, 0); });
  auto* music = e->Find("Persistent_Obj")->GetComponent<SoundManager>()->music();
  auto* gfx = Find("Graphics Text").GetComponent<engine::Text>();
  menu->GUI_ButtonAction(Find("Music Button"));
  EXPECT_EQ(Read("MusicMute"), 1);
  EXPECT_FLOAT_EQ(music->volume(), 0);
  menu->GUI_ButtonAction(Find("NightMode Button"));
  EXPECT_EQ(Read("NightMode"), 1);
  EXPECT_TRUE(e->Find("Persistent_Obj")->FindChild("NightMode Obj")->activeSelf());
  menu->GUI_ButtonAction(Find("Graphics Button"));
  EXPECT_EQ(Read("GraphicsMode"), 1);
  EXPECT_EQ(gfx->text(), "performance");
  EXPECT_FLOAT_EQ(gfx->fontSize(), 40);
  EXPECT_EQ(e->screen.Width(), 540);
  menu->GUI_ButtonAction(Find("Graphics Button"));
  EXPECT_EQ(gfx->text(), "quality");
  EXPECT_FLOAT_EQ(gfx->fontSize(), 55);
  EXPECT_EQ(e->screen.Width(), 1080);
}

TEST_F(Settings, TheSkinButtonCyclesAndWraps) {
  // A look is made here just to count the skins, since the seed needs the last index before the
  // booted engine's own look can be asked.
  const int last = static_cast<int>(BearLook::Make().skins.size()) - 1;
  Boot([&](engine::Store& s) {
    Veteran(s, 0);
    s.Write("CurrentSkin", last);
  });
  // The stored skin must already be on the fur after Boot, before any press.
  EXPECT_EQ(BearLook::Of(*e).fur->mainTexture, BearLook::Of(*e).skins[last]);
  Tap("Skin Button");
  EXPECT_EQ(Read("CurrentSkin"), 0);
  EXPECT_EQ(BearLook::Of(*e).fur->mainTexture, BearLook::Of(*e).skins[0]);
  EXPECT_EQ(TimesPlayed("skinChange"), 1);
  EXPECT_TRUE(menu->skinChangeParticleEffect->IsPlaying());
  menu->ChangeBearSkin();
  EXPECT_EQ(Read("CurrentSkin"), 1);
}

// 99 stands for any index past the end, so the list must stay shorter than 100. The index in use
// and the texture are checked, not what the store holds afterwards.
TEST_F(Settings, AStoredSkinBeyondTheListFallsBackToTheFirst) {
  Boot([](engine::Store& s) {
    Veteran(s, 0);
    s.Write("CurrentSkin", 99);
  });
  EXPECT_EQ(menu->currentSkin, 0);
  EXPECT_EQ(BearLook::Of(*e).fur->mainTexture, BearLook::Of(*e).skins[0]);
}

// Nothing may open in the first 8 frames after a press and the link must be there after 10, which
// puts the opening between about 0.13 and 0.17 seconds.
TEST_F(Settings, LinkButtonsOpenTheirLinksJustBeforeThePressEnds) {
  struct Case {
    const char* button;
    std::string link;
  };
  Boot([](engine::Store& s) { Veteran(s, 0); });
  const GameConfig& cfg = GameConfig::Of(*e);
  for (const Case& c :
       {Case{"SmallButton_Twitter", cfg.socialLink}, Case{"SmallButton_Youtube", cfg.videoLink},
        Case{"SmallButton_Reddit", cfg.forumLink}, Case{"SmallButton_Rate", menu->url}}) {
    // The recorder keeps its list across the loop, so each case checks for growth by one rather
    // than for a fixed size.
    const size_t before = Opened(*this).size();
    menu->GUI_ButtonAction(Find(c.button));
    Frames(8);
    EXPECT_EQ(Opened(*this).size(), before) << c.button;
    Frames(2);
    ASSERT_EQ(Opened(*this).size(), before + 1) << c.button;
    EXPECT_EQ(Opened(*this).back(), c.link);
  }
  // The credits link is expected at once, with no frame run in between.
  menu->GUI_ButtonAction(Find("Credits Button"));
  EXPECT_EQ(Opened(*this).back(), cfg.creditsLink);
}

TEST_F(Settings, AMissingRatingLinkWarnsAndOpensNothing) {
  Boot([](engine::Store& s) { Veteran(s, 0); });
  // Cleared after Boot, because the menu has its link by then, as the previous test shows. Calling
  // OpenRatingURL directly skips the button's delay.
  menu->url.clear();
  menu->OpenRatingURL();
  EXPECT_TRUE(Opened(*this).empty());
  bool warned = false;
  for (const auto& j : Events("log")) warned |= j.value("text", "") == "Unable to open URL, invalid OS";
  EXPECT_TRUE(warned);
}

// The quit button is reached through the setup panel, which must have slid in before the tap can
// find it. Quitting is seen as a request on the engine, so the test process carries on.
TEST_F(Settings, QuitEndsTheApp) {
  Boot([](engine::Store& s) { Veteran(s, 0); });
  Tap("Button_Setup");
  Frames(60);
  Tap("Quit Game Button");
  EXPECT_TRUE(e->QuitRequested());
}

}  // namespace
}  // namespace moxel::testing
