// The menu scene's controller: reads the store when it is created and sets every screen element
// up, slides its panels and eases the logo each frame tick, dispatches the menu's buttons by the
// pressed object's name, buys locked games with credits and starts games and the opening.
//
// The implementation is split by concern: main_menu.cpp (creation, frame tick, game cards and
// scene loads), unlocking.cpp (purchases and the credit countdown), menu_panels.cpp (panels,
// settings, press feedback, bear skins) and menu_links.cpp (links, screens of the game service,
// quitting).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/sequence/sequence.h"

namespace engine {
class Text;
class Tween;
class ParticleSystem;
class ScrollPages;
}  // namespace engine

namespace moxel {

class TransitionScreen;
class SoundManager;
class PServices;
class RandomLevelManager;
class CameraControl;

class MainMenu : public engine::Behaviour {
 public:
  // Vertical resting places of the panels, local y in canvas units.
  static constexpr float kPanelOpenY = -70;
  static constexpr float kPanelClosedY = 1500;
  static constexpr float kBottomPanelHiddenY = -860;
  static constexpr float kSlideSpeed = 10;  // every slide of the menu

  engine::Ref<TransitionScreen> persistentObj;
  engine::Ref<SoundManager> sound;
  int bestScore01 = 0, bestScore02 = 0, bestScore03 = 0, bestScore04 = 0, bestScore05 = 0, bestScore06 = 0;
  int totalScore = 0;
  int creditCount = 0;     // the balance shown and tested; counts down during a purchase
  int newCreditCount = 0;  // the balance after the purchase in progress
  int gameOverCount = 0;   // 0 or less: no run has ever ended (a first visit)
  int unlockedLevels = 0;  // games bought, 0..4
  int neededCreditsForNextLevel = 50;
  int audioMute = 0, musicMute = 0, nightMode = 0, graphicsMode = 0;
  engine::Ref<engine::GameObject> audioButton, musicButton;  // the "Icon" children
  engine::Ref<engine::Text> graphicsTxt;
  engine::Ref<engine::GameObject> nightModeObj;
  bool isLoadingLevel = false;
  bool blockButtons = false;
  bool isCalculatingCredits = false;
  int lastPlayedLevel = 1;  // the game list's page to open on
  engine::Ref<engine::ScrollPages> scrollScript;
  // Authored: the five sliding panels.
  engine::Ref<engine::GameObject> setupPanel, gameListPanel, leaderboardPanel, quitPanel, achievementsPanel;
  bool showSetupPanel = false, showlGameListPanel = false, showLeaderboardPanel = false;
  int currentSkin = 0;
  std::vector<engine::TexturePtr> subTexture;  // authored: the bear skins
  engine::MaterialPtr playerMaterial;          // authored: the bear's shared fur material
  engine::Ref<engine::Tween> skinChangeTweenEffect;
  engine::Ref<engine::ParticleSystem> skinChangeParticleEffect;
  engine::Ref<engine::GameObject> cubeBearIntroController;  // authored: holds the intro clips
  engine::Ref<engine::GameObject> cubeBearParentObject;     // authored: the bear's sound source
  engine::Ref<engine::GameObject> logo;                     // authored
  bool aspectRatioFix = false;
  std::string url;                                // the store page, for rating
  engine::Ref<engine::Text> availableCreditText;  // authored
  engine::Ref<engine::GameObject> availableCreditsPanel;
  engine::Ref<engine::GameObject> particleSpawnPos;  // authored
  engine::Prefab confettisParticle;                  // authored
  engine::Ref<CameraControl> mainCam;

  // Engine hooks (main_menu.cpp).
  void OnCreate() override;
  void OnStart() override;
  void OnTick() override;

  // Navigation and scene loads (main_menu.cpp).
  void AdaptLogo();
  engine::Sequence FirstTimePlayAnim(float seconds);
  void GUI_LoadLevel(engine::GameObject& obj);
  void LoadingLevel(int lastPlayed, int playRandomLevel, int levelNumber, engine::GameObject& obj);
  engine::Sequence LoadingLevelDelay(int level);

  // Purchases and credits (unlocking.cpp).
  void InitUnlockedLevels();
  void InitNeededCredit();
  void InitUnlockedLevelPreview(engine::GameObject& card);
  bool showAvailableCreditsPanel() const;
  void UnlockAttemp(const std::string& playerPrefLevelName, engine::GameObject& card,
                    int randomLevelListValue);
  void UnlockingTrue(const std::string& playerPrefLevelName, engine::GameObject& card,
                     int randomLevelListValue);
  void UnlockingFalse();
  engine::Sequence UnlockLevelAnimation(engine::GameObject& card);
  engine::Sequence TextBlink();
  void CreditsCalculation();
  void HideAvailableCreditPanel();

  // Panels, settings and the bear's skin (menu_panels.cpp).
  void GUI_SwipePanel(engine::GameObject& obj, float targetPosY, float speed);
  void PlayButtonAnimation(engine::GameObject& obj);
  void GUI_Button_ShowPanel(engine::GameObject& obj);
  void GUI_ButtonAction(engine::GameObject& obj);
  void ChangeBearSkin();

  // Links and quitting (menu_links.cpp).
  void RateAppInit();
  void OpenRatingURL();
  engine::Sequence WaitForAnimationToLoadUrl(float seconds, std::string link);
  engine::Sequence WaitForAnimationToRateApp(float seconds);

  PServices* services() const;
  RandomLevelManager* randomLevels() const;

 private:
  void ApplyGraphicsMode();
  void SetIcon(const engine::Ref<engine::GameObject>& icon, bool muted);
  void OpenLink(const std::string& link);
  // The press-animation wait before a link opens (scaled seconds).
  float LinkWait(engine::GameObject& obj) const;
  void Quit();
  float BottomPanelShownY() const;
  // The card's unlock key ("Level3Unlocked" .. "Level6Unlocked") and best-score field, by page.
  static std::string UnlockKey(int page);
  int* BestField(int game);
  engine::GameObject* Card(int page) const;

  engine::Ref<engine::GameObject> persistent_;
  int aspectFixValue_ = 0;
  int blinkSequence_ = -1;
};

}  // namespace moxel
