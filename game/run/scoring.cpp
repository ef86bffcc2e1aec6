// Points, the score texts and the speed-ups every 20 points.
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/flow/sound_manager.h"
#include "game/run/game_manager.h"

namespace moxel {

namespace {
// Counts points, refreshes the score texts and blends the game's speed. Play_Update notices when
// the score meets scoreIncreaseTarget and moves speedManager from Default to IncreaseSpeed, whose
// entry raises the targets. SpeedChange then eases clock and pitch towards them and returns to
// Default once both have arrived. BackToNormalSpeed uses the same blend with 1 as both targets.
engine::Tween* TweenOn(engine::GameObject* o) {
  return o ? o->GetComponent<engine::Tween>() : nullptr;
}
}  // namespace

void GameManager::AddPoint() {
  ++currentScore;
  if (ingameCurrentScoreText)
    if (auto* tw = TweenOn(&ingameCurrentScoreText->gameObject())) {
      // Rewound first so that a point scored during the previous pop starts the tween from its
      // beginning.
      tw->Rewind();
      tw->Play();
    }
  if (sound) sound->PlayAudio(sound->point);
}

void GameManager::ScoreManager() {
  if (fsm.Is(States::Play) && ingameCurrentScoreText)
    ingameCurrentScoreText->SetText(std::to_string(currentScore));
  if (const int n = GameNumber(); n && bestScoreText) bestScoreText->SetText(std::to_string(*BestField(n)));
  if (creditCountText) creditCountText->SetText(std::to_string(creditCount));
  if (totalScoreText) totalScoreText->SetText(std::to_string(totalScore));
}

void GameManager::Play_Update() {
  ScoreManager();
  // Entering IncreaseSpeed moves the target up by scoreIncrease, so the same score can't trigger a
  // second speed-up.
  if (speedManager.Is(SpeedManager::Default) && currentScore == scoreIncreaseTarget)
    speedManager.ChangeState(SpeedManager::IncreaseSpeed);
  if (currentScore > previousBestScore && bestScoreReminderObj) {
    // The child search is repeated only after the engine's structure version changes; other
    // updates use the cached text.
    if (reminderTextVersion_ != engine().structureVersion()) {
      reminderText_ = bestScoreReminderObj->GetComponentInChildren<engine::Text>(true);
      reminderTextVersion_ = engine().structureVersion();
    }
    if (engine::Text* t = reminderText_.get(); t && ingameCurrentScoreText)
      t->SetText(ingameCurrentScoreText->text());
    if (!isPlayingBestScoreReminderTween) {
      if (auto* tw = TweenOn(bestScoreReminderObj.get())) tw->Play();
      isPlayingBestScoreReminderTween = true;
    }
  }
}

// Sets the clock step for games 4, 5 and 6; the others keep the value already there. In game 5, a
// timeScale of 1 becomes 1.13 at the next speed-up.
void GameManager::Default_Enter() {
  const int n = GameNumber();
  if (n == 4 || n == 6) timeScaleAdd = 0.07f;
  if (n == 5) timeScaleAdd = 0.13f;
}

void GameManager::Default_Exit() {
  // Deactivated so the next activation restarts its animation and sound.
  if (fsm.Is(States::Play) && speedUpWarningObj) speedUpWarningObj->SetActive(false);
}

// The pitch target builds on the bear's current pitch, or 1 without a bear, whereas the clock
// target builds on the previous target.
void GameManager::IncreaseSpeed_Enter() {
  engine::AudioSource* bear = sound ? sound->bear() : nullptr;
  audioPitch = (bear ? bear->pitch() : 1.f) + audioPitchAdd;
  timeScale += timeScaleAdd;
  scoreIncreaseTarget += scoreIncrease;
  if (fsm.Is(States::Play) && speedUpWarningObj) {
    speedUpWarningObj->SetActive(true);
    if (auto* src = speedUpWarningObj->GetComponent<engine::AudioSource>()) {
      if (engine().store.Read("AudioMute") == 1) {
        src->SetMute(true);
      } else if (src->mute()) {
        src->SetMute(false);
      }
    }
  }
}

void GameManager::IncreaseSpeed_Update() {
  // A pause freezes the clock whatever the blend is doing; the blend goes on after the countdown.
  if (fsm.Is(States::Pause)) return;
  SpeedChange(audioPitch, timeScale);
}

void GameManager::BackToNormalSpeed_Enter() {
  if (speedUpWarningObj && speedUpWarningObj->activeSelf()) engine().Destroy(*speedUpWarningObj);
}

void GameManager::BackToNormalSpeed_Update() {
  SpeedChange(1, 1);
}

// p is the pitch to reach, c the clock scale.
void GameManager::SpeedChange(float p, float c) {
  engine::Time& time = engine().time;
  time.SetScale(engine::Lerp(time.Scale(), c, time.SmoothDelta() * smoothPitch));
  time.SetPhysicsStep(defaultFixedTimeScale * time.Scale());
  // One-sided: a rising scale snaps within 0.015 of c, while one above c drops to it in a single
  // call and only the pitches glide.
  if (time.Scale() >= c - 0.015f) time.SetScale(c);
  if (engine::AudioSource* bear = sound ? sound->bear() : nullptr)
    bear->SetPitch(engine::Lerp(bear->pitch(), p, time.SmoothDelta() * smoothPitch));
  engine::AudioSource* music = sound ? sound->music() : nullptr;
  if (!music) return;
  music->SetPitch(engine::Lerp(music->pitch(), p, time.SmoothDelta() * smoothPitch));
  // The snap direction follows the state, rising in Play and falling in GameOver. The exact
  // comparison that ends the speed-up relies on it.
  if (fsm.Is(States::Play) && music->pitch() >= p - 0.01f) music->SetPitch(p);
  if (fsm.Is(States::GameOver) && music->pitch() <= p + 0.01f) music->SetPitch(p);
  if (fsm.Is(States::Play) && time.Scale() == c && music->pitch() == p)
    speedManager.ChangeState(SpeedManager::Default);
}

}  // namespace moxel
