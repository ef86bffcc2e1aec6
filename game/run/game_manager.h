// The run manager of every game scene: the ready screen, the run states with pause and the 3-2-1
// resume, scoring and speed-ups, game over with the results count, the score picture, the
// results settings, restart and menu loads, and sharing. One instance on "_Master" (tag "Master").
//
// The implementation is split by concern: game_manager.cpp (creation, run states, pause),
// scoring.cpp (points and speed-ups), results.cpp (game over and the count), ready_screen.cpp
// (ready screen, tutorial, button dispatch), score_picture.cpp, results_settings.cpp (settings
// panel, restart, menu) and score_sharing.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/fsm/state_driver.h"
#include "engine/render/picture.h"
#include "engine/render/texture.h"
#include "engine/sequence/sequence.h"

namespace engine {
class Text;
class Image;
class CanvasScaler;
class Camera;
class Tween;
class Animation;
class AudioSource;
}  // namespace engine

namespace moxel {

class TransitionScreen;
class SoundManager;
class PServices;
class RandomLevelManager;

class GameManager : public engine::Behaviour {
 public:
  enum class States { Init, Countdown, Play, Pause, GameOver, ShowGUI };
  enum class SpeedManager { Default, IncreaseSpeed, BackToNormalSpeed };

  GameManager();

  engine::StateDriver<States> fsm{
      *this, "fsm", {"Init", "Countdown", "Play", "Pause", "GameOver", "ShowGUI"}};
  int currentScore = 0;
  int bestScore01 = 0, bestScore02 = 0, bestScore03 = 0, bestScore04 = 0, bestScore05 = 0, bestScore06 = 0;
  int previousBestScore = 0;
  int totalScore = 0;
  int creditCount = 0;
  int gameOver01 = 0, gameOver02 = 0, gameOver03 = 0, gameOver04 = 0, gameOver05 = 0, gameOver06 = 0;
  int gameOverCount = 0;
  bool scoreTextCalculated = false;
  bool scoreIsZero = false;
  engine::Ref<engine::Text> ingameCurrentScoreText, bestScoreText, totalScoreText, creditCountText;
  engine::Ref<engine::GameObject> uiObj, scorePanel, setupPanel;
  engine::Ref<engine::Text> graphicsTxt;
  bool showSetupPanel = false;
  engine::Ref<engine::GameObject> readyObj;
  bool showTutorialButtonDelay = true;
  bool showTutorialPanel = false;
  engine::Ref<engine::GameObject> showTutorialButton, tutorialPanel, tutorialGoalPanel;
  engine::Ref<engine::GameObject> nightModeObj, bestScoreReminderObj;
  bool isPlayingBestScoreReminderTween = false;
  engine::Ref<engine::GameObject> pauseObj, pauseButton;
  engine::Ref<engine::Text> pauseTxt;
  engine::Ref<engine::GameObject> audioButton, musicButton;
  int nightMode = 0;
  bool showResults = false;
  engine::Ref<engine::GameObject> videoRewardButton;
  bool showVideoRewardButton = false;
  bool videoAdsInitialized = false;
  bool shareScoreButtonXPosAdjusted = false;
  engine::Ref<engine::GameObject> shareScoreButton, hideScreenshotArea;
  engine::Ref<engine::Camera> screenshotCam;
  engine::Picture screenshot;
  engine::TexturePtr screenshotTexture;  // the picture as the results show it
  bool showScreenshot = false;
  engine::Ref<engine::GameObject> screenshotObj, screenshotPicture;
  bool screenshotTaken = false;
  engine::Ref<TransitionScreen> persistentObj;
  engine::Ref<SoundManager> sound;
  bool isLoadingLevel = false;
  bool isLoadingMenu = false;
  float timescaleBeforePause = 0;
  engine::Ref<engine::GameObject> bestScoreButton;
  engine::Ref<engine::GameObject> particleSpawnPos;  // authored
  engine::Prefab confettisParticle;                  // authored
  bool isPlayingBestScoreEffect = false;
  bool hasPlayedResultSound = false;
  int tempCreditCount = 0;
  engine::StateDriver<SpeedManager> speedManager{
      *this, "speedManager", {"Default", "IncreaseSpeed", "BackToNormalSpeed"}};
  engine::Ref<engine::GameObject> speedUpWarningObj;
  float smoothPitch = 2;
  int scoreIncreaseTarget = 20;
  int scoreIncrease = 20;
  float timeScale = 1;
  float timeScaleAdd = 0.1f;
  float audioPitch = 1;
  float audioPitchAdd = 0.022f;
  float defaultFixedTimeScale = 0;

  // Engine hooks.
  void OnCreate() override;
  void OnStart() override;
  void OnAppPause(bool paused) override;

  // Run states (game_manager.cpp).
  void Init_Enter();
  void Init_Update();
  void Init_Exit();
  void Play_Enter();
  void Play_Update();
  void Pause_Enter();
  void Pause_Exit();
  void Button_Pause(engine::GameObject& obj);
  engine::Sequence Unpause();

  // Scoring and speed-ups (scoring.cpp).
  void AddPoint();
  void ScoreManager();
  void SpeedChange(float newAudioPitch, float newTimeScale);
  void Default_Enter();
  void Default_Exit();
  void IncreaseSpeed_Enter();
  void IncreaseSpeed_Update();
  void BackToNormalSpeed_Enter();
  void BackToNormalSpeed_Update();

  // Game over and results (results.cpp).
  void Play_Exit();
  void GameOver_Enter();
  void GameOver_Update();
  engine::Sequence ShowScoreDelay(float seconds);
  void ShowResults();
  void Achievements();
  void NewRecordTextBlink();
  void ScoreIsZero();
  void HandleShowResult(int result);
  void RewardCreditEffect();
  void GUI_VideoReward(engine::GameObject& obj);

  // Ready screen, tutorial and the button dispatcher (ready_screen.cpp).
  void SetTutorialTitle();
  void GUI_SwipeReadyPanel();
  engine::Sequence ShowTutorialButtonDelay();
  void PlayButtonAnimation(engine::GameObject& obj);
  void GUI_ButtonAction(engine::GameObject& obj);

  // Score picture (score_picture.cpp).
  void MakeScreenshot();

  // Results settings, restart and menu (results_settings.cpp).
  void GUI_SwipeSetupPanel();
  void GUI_RestartLevel(engine::GameObject& obj);
  void GUI_LoadMenu(engine::GameObject& obj);
  engine::Sequence ChangeResolution(int width, int height);
  engine::Sequence LoadingLevelDelay(engine::GameObject& obj, int level);
  void MusicPicker();

  // Score sharing (score_sharing.cpp).
  void GUI_ShareScore(engine::GameObject& obj);
  void ScreenshotFrameAnimation();
  void ShareScreenshot();
  void HideScreenshot();

  // The current game's number 1..6 from the scene name, 0 in other scenes.
  int GameNumber() const;
  PServices* services() const;
  RandomLevelManager* randomLevels() const;

 private:
  void SetupButtonRow(engine::GameObject& obj);
  void SetIcon(const engine::Ref<engine::GameObject>& icon, bool muted);
  int* BestField(int game);
  int* GameOverField(int game);
  bool tutorialDelayStarted_ = false;
  bool videoTweenPlayed_ = false;
  engine::Ref<engine::Text> runScoreText_;  // the results card's copy of the run's score
  // The best-score reminder's text, written every frame of a record run: found again only when
  // the scene's structure changes.
  engine::Ref<engine::Text> reminderText_;
  uint64_t reminderTextVersion_ = 0;
};

}  // namespace moxel
