// Game over: the run settled in the store, the results panel and its count, the rewarded video.
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/platform/ads.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/common/ui_motion.h"
#include "game/content/game_ui/game_scene_ui_names.h"
#include "game/flow/sound_manager.h"
#include "game/run/game_manager.h"
#include "game/services/gpgs_ids.h"
#include "game/services/p_services.h"

namespace moxel {

using engine::GameObject;
using engine::Vec3;

namespace {
constexpr const char* kRewardPlacement = "rewardedVideo";

// Accepts null, so callers can pass the pointer of an empty reference directly.
engine::Tween* TweenOn(GameObject* o) {
  return o ? o->GetComponent<engine::Tween>() : nullptr;
}

// Lerps an element's local (x, y) towards a target with a snap within 0.01; z becomes 0.
// Returns true when it sits on the target afterwards.
bool SlideTo(GameObject* o, float x, float y, float factor) {
  return SlideStep(o, {x, y}, factor, 0.01f);
}
}  // namespace

// Bound as Play's exit handler, so it runs on the way into Pause as well as into GameOver. The
// panels switched on here are still parked at y 1500 and come into view when ShowResults slides
// them.
void GameManager::Play_Exit() {
  if (scorePanel) scorePanel->SetActive(true);
  if (setupPanel) setupPanel->SetActive(true);
  const int n = GameNumber();
  if (n == 3) Invoke(&GameManager::MakeScreenshot, 0.285f);
  if (n == 5 || n == 6) Invoke(&GameManager::MakeScreenshot, 0.3f);
  // Noted now because ShowResults counts currentScore down to 0 in every run, after which a run
  // without points could no longer be told apart.
  scoreIsZero = currentScore == 0 && ingameCurrentScoreText && ingameCurrentScoreText->text() == "0";
}

void GameManager::GameOver_Enter() {
  auto& store = engine().store;
  if (auto* s = services()) s->ShowBanner();
  engine().time.SetSleepTimeout(engine::Time::kSystemSetting);
  speedManager.ChangeState(SpeedManager::BackToNormalSpeed);
  const int n = GameNumber();
  const std::string num = "0" + std::to_string(n);
  // The run's writes commit as one: a crash leaves all of them or none.
  engine::Store::Batch settlement(store);
  // The comparison is strict, so equalling the record writes nothing, and outside the numbered
  // games no best score is stored.
  if (n && currentScore > previousBestScore) store.Write("BestScore" + num, currentScore);
  // The store gets the full sums at once, while the totalScore and creditCount fields keep their
  // old values for ShowResults to count up. With 500 stored and a score of 20, the store holds 520
  // and the field climbs from 500 to 520.
  store.Write("TotalScore", engine::AddSaturated(totalScore, currentScore));
  store.Write("CreditCount", engine::AddSaturated(creditCount, currentScore));
  // The base for the video reward, since the creditCount field may still be counting when the
  // reward arrives.
  tempCreditCount = store.Read("CreditCount");
  store.Write("GameOverCount", engine::AddSaturated(gameOverCount, 1));
  if (n) {
    const int runs = engine::AddSaturated(store.Read("GameOver" + num), 1);
    *GameOverField(n) = runs;
    store.Write("GameOver" + num, runs);
  }
  StartSequence(ShowScoreDelay(1.5f));
  if (auto* tw = TweenOn(bestScoreReminderObj.get())) tw->Kill();
  Achievements();
  if (auto* s = services()) s->gamesCounter += 1;
}

engine::Sequence GameManager::ShowScoreDelay(float seconds) {
  if (ingameCurrentScoreText) ingameCurrentScoreText->SetText(std::to_string(currentScore));
  // The card shows the run's own score, which the count below leaves in place.
  if (GameObject* o = scorePanel ? scorePanel->FindDescendant(ui_names::kRunScoreText) : nullptr)
    runScoreText_ = o->GetComponent<engine::Text>();
  if (runScoreText_) runScoreText_->SetText(std::to_string(currentScore));
  co_await engine::Wait{seconds};
  // GameOver_Update checks this flag every frame; until it is set, the results panel stays where
  // it is.
  showResults = true;
}

void GameManager::Achievements() {
  PServices* s = services();
  if (!s) return;
  if (currentScore >= 100) s->ScoreAchivement();
  // GameOver_Enter writes the new count before it calls this, so the run that has just ended is
  // meant to be included.
  if (engine().store.Read("GameOverCount") >= 1000)
    s->UnlockAchivement(GPGSIds::Of(engine()).achievement_the_1000_attemps);
}

void GameManager::GameOver_Update() {
  // 1. The rewarded-video offer.
  auto* net = engine().GetSystem<engine::RewardNetwork>();
  if (net && net->IsReady(kRewardPlacement)) {
    // The offer is made once. HandleShowResult clears showVideoRewardButton after a finished
    // video, and without this flag a network that is ready again would bring the button back.
    if (!videoAdsInitialized) {
      showVideoRewardButton = true;
      if (shareScoreButton)
        shareScoreButton->transform().SetLocalPosition(
            {120, shareScoreButton->transform().localPosition().y, 0});
      videoAdsInitialized = true;
    }
  } else if (!shareScoreButtonXPosAdjusted) {
    // With no video ready the share button is centred, once. If a video becomes ready later, the
    // branch above moves it back to x 120.
    if (shareScoreButton)
      shareScoreButton->transform().SetLocalPosition({0, shareScoreButton->transform().localPosition().y, 0});
    shareScoreButtonXPosAdjusted = true;
  }
  // 2, 3. Texts, then the results screen.
  ScoreManager();
  if (showResults) {
    ShowResults();
    GUI_SwipeSetupPanel();
    ScreenshotFrameAnimation();
  }
  // 4. The music fades while a load is pending.
  auto& store = engine().store;
  if (auto* m = sound ? sound->music() : nullptr) {
    // Two units per real second, so a fade from full volume to silence takes half a second.
    const float step = 2.f * engine().time.RealDelta();
    if (isLoadingMenu || (isLoadingLevel && store.Read("PlayRandomLevel") == 1)) {
      m->SetVolume(engine::MoveTowards(m->volume(), 0.f, step));
    } else if (isLoadingLevel && store.Read("PlayRandomLevel") == 0 && store.Read("MusicMute") == 0) {
      m->SetVolume(engine::MoveTowards(m->volume(), 0.35f, step));
    }
  }
}

void GameManager::ShowResults() {
  const float real = engine().time.RealDelta();
  // 1. The panel and its two buttons slide in.
  SlideTo(scorePanel.get(), 0, 0, 7 * real);
  if (showVideoRewardButton) {
    SlideTo(shareScoreButton.get(), 120, -520, 7 * real);
    const bool arrived = SlideTo(videoRewardButton.get(), -120, -520, 7 * real);
    // SlideTo reports true on every frame after arrival, so the flag limits the tween to one
    // start.
    if (arrived && !videoTweenPlayed_) {
      videoTweenPlayed_ = true;
      if (auto* tw = TweenOn(videoRewardButton.get())) tw->Play();
    }
  } else {
    SlideTo(shareScoreButton.get(), 0, -520, 7 * real);
    SlideTo(videoRewardButton.get(), -120, -870, 7 * real);
  }
  // 2. The reminder and the pause button leave upwards.
  const int fix = engine().store.Read("AspectRatioFix");
  const float outY = (fix == 1 || fix == 2) ? 860.f : 760.f;
  const float scaled = 5 * engine().time.Delta();
  for (GameObject* o : {bestScoreReminderObj.get(), pauseButton.get()}) {
    if (!o) continue;
    const Vec3 p = o->transform().localPosition();
    o->transform().SetLocalPosition({p.x, engine::Lerp(p.y, outY, scaled), 0});
  }
  // The card shows the run's score now: the play score leaves with them, and the card's copy
  // takes its colour (the flash of a run without points).
  if (ingameCurrentScoreText) {
    GameObject& o = ingameCurrentScoreText->gameObject();
    const Vec3 p = o.transform().localPosition();
    o.transform().SetLocalPosition({p.x, engine::Lerp(p.y, outY + 140, scaled), 0});
    if (runScoreText_)
      runScoreText_->SetColor(ingameCurrentScoreText->color() == engine::Color::White()
                                  ? engine::Color::Hex(0x2A2040)
                                  : engine::Color::Hex(0xC62828));
  }
  // 3. One count step once the panel sits in place.
  if (!scorePanel || scorePanel->transform().localPosition() != Vec3(0, 0, 0) || scoreTextCalculated) return;
  // One point moves per frame, and only while the panel sits exactly at the origin, which the snap
  // in SlideTo makes reachable. The fields climb to the sums GameOver_Enter has already stored, so
  // nothing is written here.
  if (currentScore >= 1) {
    --currentScore;
    totalScore = engine::AddSaturated(totalScore, 1);
    creditCount = engine::AddSaturated(creditCount, 1);
    if (!isLoadingLevel && sound) sound->PlayAudio(sound->scoreCount);
    // The test uses the score after the decrement. With an old record of 49 and a run of 50, the
    // first step leaves 49 and raises the best to 50; the second leaves 48 and goes through this
    // branch. The best field thus rises by exactly the margin, and an equalled record never counts
    // as beaten.
    if (currentScore < previousBestScore) {
      if (!hasPlayedResultSound && sound && sound->resultSound.size() >= 3) {
        // Chosen at the first step below the old record. When no record is beaten, a run of 49
        // arrives here as 48 and picks 0, 50 to 99 picks 1, and 100 or more picks 2.
        const int i = currentScore <= 48 ? 0 : (currentScore <= 98 ? 1 : 2);
        sound->PlayAudio(sound->resultSound[i]);
      }
      hasPlayedResultSound = true;
    } else {
      if (int* best = BestField(GameNumber())) ++*best;
      // Without this guard every further point above the record would launch more confetti and
      // another repeating blink.
      if (!isPlayingBestScoreEffect) {
        if (confettisParticle && particleSpawnPos)
          engine().Instantiate(confettisParticle, particleSpawnPos->transform().position(),
                               engine::Identity(), particleSpawnPos.get());
        if (auto* tw = TweenOn(bestScoreButton.get())) tw->Play();
        InvokeRepeating(&GameManager::NewRecordTextBlink, 0.2f, 0.2f);
        if (bestScoreText)
          if (auto* tw = TweenOn(&bestScoreText->gameObject())) tw->Play();
        if (sound) {
          sound->ResetPitch();
          sound->PlayAudio(sound->yay);
        }
        isPlayingBestScoreEffect = true;
      }
    }
  } else {
    // Every count ends in this branch with currentScore at 0; scoreIsZero singles out the runs
    // that had no points to begin with.
    if (scoreIsZero && sound) {
      sound->PlayAudio(sound->notEnoughCredits);
      sound->PlayAudio(sound->Pick(sound->babyLaughs));
      if (ingameCurrentScoreText)
        if (auto* tw = TweenOn(&ingameCurrentScoreText->gameObject())) {
          // OnStart completed this tween, so it is rewound to play from its beginning.
          tw->Rewind();
          tw->Play();
        }
      InvokeRepeating(&GameManager::ScoreIsZero, 0.25f, 0.25f);
    }
    // Ends the count: later frames return early above, which also keeps the sounds and the
    // repeating call from starting again.
    scoreTextCalculated = true;
  }
}

void GameManager::NewRecordTextBlink() {
  GameObject* o = bestScoreButton ? bestScoreButton->FindDescendant(ui_names::kNewRecordText) : nullptr;
  auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
  if (!t) return;
  t->SetText(t->text().empty() ? "New Record!" : "");
}

void GameManager::ScoreIsZero() {
  if (!ingameCurrentScoreText) return;
  engine::Text& t = *ingameCurrentScoreText;
  // The colour itself holds the flash state. ShowResults reads it each frame to colour the card's
  // copy, so a third colour here would show there as red.
  t.SetColor(t.color() == engine::Color::White() ? engine::Color::Red() : engine::Color::White());
  if (auto* tw = TweenOn(&t.gameObject())) {
    tw->Rewind();
    tw->Play();
  }
}

void GameManager::GUI_VideoReward(GameObject& obj) {
  if (isLoadingLevel) return;
  PlayButtonAnimation(obj);
  auto* net = engine().GetSystem<engine::RewardNetwork>();
  // Checked again at the press, as the network may have stopped being ready since the button was
  // offered.
  if (!net || !net->IsReady(kRewardPlacement)) return;
  // The result can arrive after this manager is gone, so the callback holds a Ref and tests it.
  engine::Ref<GameManager> self(this);
  net->Show(kRewardPlacement, [self](engine::RewardNetwork::ShowResult r) {
    if (self) self->HandleShowResult(static_cast<int>(r));
  });
}

void GameManager::HandleShowResult(int result) {
  // Any other result pays nothing and leaves the button on offer.
  if (result != static_cast<int>(engine::RewardNetwork::ShowResult::Finished)) return;
  // Written before the delayed effect, so the credits are stored even if the scene is left within
  // those 0.2 s. With 200 saved at game over this writes 225.
  engine().store.Write("CreditCount", engine::AddSaturated(tempCreditCount, 25));
  Invoke(&GameManager::RewardCreditEffect, 0.2f);
  // ShowResults now slides the video button back down and the share button to the centre.
  showVideoRewardButton = false;
  if (auto* tw = TweenOn(videoRewardButton.get())) tw->Kill();
}

void GameManager::RewardCreditEffect() {
  // Brings the displayed count in line with the 25 already in the store; writing it here as well
  // would risk saving a half-counted value.
  creditCount = engine::AddSaturated(creditCount, 25);
  if (sound) sound->PlayAudio(sound->creditBonus);
  if (creditCountText && creditCountText->gameObject().parent())
    if (auto* tw = TweenOn(creditCountText->gameObject().parent())) {
      tw->Rewind();
      tw->Play();
    }
}

}  // namespace moxel
