// Buying the locked games with credits: prices, the stored purchase, its little show and the
// countdown of the shown balance.
#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/effects.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_pages.h"
#include "engine/ui/text.h"
#include "game/common/camera_control.h"
#include "game/flow/random_level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/menu/main_menu.h"
#include "game/services/gpgs_ids.h"
#include "game/services/p_services.h"

namespace moxel {

using engine::GameObject;

namespace {

// The price of the next game by the number already bought; from the fourth on it stays.
int PriceFor(int unlocked, int current) {
  switch (unlocked) {
    case 0:
      return 50;
    case 1:
      return 250;
    case 2:
      return 500;
    case 3:
      return 1000;
    default:
      return current;
  }
}

// Gives null both when the card has too few children and when the child lacks the component, so
// callers need just one test.
template <class T>
T* ChildComponent(GameObject& card, size_t index) {
  return card.ChildCount() > index ? card.Child(index).GetComponent<T>() : nullptr;
}

}  // namespace

// Page 3 gives "Level3Unlocked". The number is not zero-padded here, unlike the "BestScore03"
// keys, and a changed format would orphan purchases already stored.
std::string MainMenu::UnlockKey(int page) {
  return "Level" + std::to_string(page) + "Unlocked";
}

// The null in slot 0 lets game numbers index the array directly. Numbers outside 1 to 6 give null.
int* MainMenu::BestField(int game) {
  int* f[] = {nullptr, &bestScore01, &bestScore02, &bestScore03, &bestScore04, &bestScore05, &bestScore06};
  return game >= 1 && game <= 6 ? f[game] : nullptr;
}

// While gameOverCount is zero or less, each call clears the purchase count and the four flags in
// the store. Otherwise the stored state is loaded and the bought cards get their unlocked look.
void MainMenu::InitUnlockedLevels() {
  auto& store = engine().store;
  if (gameOverCount <= 0) {
    unlockedLevels = 0;
    store.Write("UnlockedLevels", 0);
    for (int page = 3; page <= 6; ++page) store.Write(UnlockKey(page), 0);
    return;
  }
  unlockedLevels = store.Read("UnlockedLevels");
  // Loaded before InitNeededCredit may use it: once four games are bought, PriceFor hands this
  // field back as the price, so a stored 1000 stays 1000.
  neededCreditsForNextLevel = store.Read("NeededCreditsForNextLevel");
  for (int page = 3; page <= 6; ++page)
    if (store.Read(UnlockKey(page)) == 1)
      if (GameObject* card = Card(page)) InitUnlockedLevelPreview(*card);
}

// Derives the price from the stored purchase count, then fills the number under each lockable
// card. The best score fields serve two purposes: a bought game holds its score, a locked one the
// price. With only game 4 bought, its line shows BestScore04 while 3, 5 and 6 show 250.
void MainMenu::InitNeededCredit() {
  auto& store = engine().store;
  neededCreditsForNextLevel = PriceFor(store.Read("UnlockedLevels"), neededCreditsForNextLevel);
  store.Write("NeededCreditsForNextLevel", neededCreditsForNextLevel);
  for (int page = 3; page <= 6; ++page) {
    const std::string num = "0" + std::to_string(page);
    // Dereferenced untested because BestField covers pages 3 to 6; widening the loop past 6 would
    // need a check.
    int& field = *BestField(page);
    field = store.Read(UnlockKey(page)) == 1 ? store.Read("BestScore" + num)
                                             : store.Read("NeededCreditsForNextLevel");
    if (GameObject* line = engine().Find("BestScore_" + num))
      if (auto* text = line->GetComponent<engine::Text>()) text->SetText(std::to_string(field));
  }
}

// Uses card 1 as the pattern for an unlocked card and copies the sprite of child 1, the outline
// and shadow colours of child 2 and the font of child 3. The child order must therefore match
// between cards. A part missing on either side is skipped.
void MainMenu::InitUnlockedLevelPreview(GameObject& card) {
  GameObject* model = Card(1);
  if (!model || model == &card) return;
  if (auto* from = ChildComponent<engine::Image>(*model, 1), *to = ChildComponent<engine::Image>(card, 1);
      from && to)
    to->SetSprite(from->sprite());
  if (auto* from = ChildComponent<engine::Outline>(*model, 2), *to = ChildComponent<engine::Outline>(card, 2);
      from && to)
    to->SetEffectColor(from->effectColor());
  if (auto* from = ChildComponent<engine::Shadow>(*model, 2), *to = ChildComponent<engine::Shadow>(card, 2);
      from && to)
    to->SetEffectColor(from->effectColor());
  if (auto* from = ChildComponent<engine::Text>(*model, 3), *to = ChildComponent<engine::Text>(card, 3);
      from && to)
    to->SetFont(from->font());
}

// A running countdown keeps the panel up even though the purchase has already set the page's flag
// to 1. Without a scroll script the page is -1, which counts as no locked page.
bool MainMenu::showAvailableCreditsPanel() const {
  if (!showlGameListPanel) return false;
  if (isCalculatingCredits) return true;
  const int page = scrollScript ? scrollScript->CurrentPage() : -1;
  return page >= 3 && page <= 6 && engine().store.Read(UnlockKey(page)) == 0;
}

void MainMenu::UnlockAttemp(const std::string& key, GameObject& card, int value) {
  // The stored balance: the shown one may still be counting down from the last purchase.
  if (engine().store.Read("CreditCount") < neededCreditsForNextLevel || blockButtons) {
    UnlockingFalse();
    return;
  }
  if (auto* anim = card.GetComponent<engine::Animation>(); anim && anim->IsPlaying("GUI_ButtonPress"))
    anim->Stop("GUI_ButtonPress");
  auto& store = engine().store;
  // The purchase commits as one (balance, unlock flag, unlocked count); a price below zero, which
  // only a tampered store holds, never raises the balance.
  engine::Store::Batch purchase(store);
  // Only the target changes here: 300 credits at a price of 250 set newCreditCount to 50, while
  // creditCount stays at 300 for CreditsCalculation to count down.
  newCreditCount = engine::AddSaturated(store.Read("CreditCount"), -std::max(0, neededCreditsForNextLevel));
  store.Write("CreditCount", newCreditCount);
  // Called while the batch is still in scope, so the flag and the count written inside belong to
  // the same commit as the balance.
  UnlockingTrue(key, card, value);
}

void MainMenu::UnlockingTrue(const std::string& key, GameObject& card, int value) {
  auto& store = engine().store;
  store.Write(key, 1);
  ++unlockedLevels;
  store.Write("UnlockedLevels", unlockedLevels);
  if (PServices* s = services()) {
    // Pages 3 to 6 are the lockable ones, so the fourth purchase is the last.
    if (unlockedLevels == 1)
      s->UnlockAchivement(GPGSIds::Of(engine()).achievement_first_steps);
    else if (unlockedLevels == 4)
      s->UnlockAchivement(GPGSIds::Of(engine()).achievement_serious_gamer);
  }
  if (RandomLevelManager* r = randomLevels()) r->randomLevelList.push_back(value);
  StartSequence(UnlockLevelAnimation(card));
  // Makes UnlockAttemp refuse until the show ends. The price field still holds the old price until
  // then, so a second purchase would otherwise go through at that price.
  blockButtons = true;
}

void MainMenu::UnlockingFalse() {
  // A blink still running is stopped first, or two sequences would paint the same text in turn. A
  // negative id means none was started.
  if (blinkSequence_ >= 0) StopSequence(blinkSequence_);
  blinkSequence_ = StartSequence(TextBlink());
}

engine::Sequence MainMenu::UnlockLevelAnimation(GameObject& card) {
  // The card may be destroyed during the wait below, so a reference that can be tested afterwards
  // is kept beside the plain one.
  engine::Ref<GameObject> self(&card);
  auto* anim = card.GetComponent<engine::Animation>();
  engine::Tween* panelTween = gameListPanel ? gameListPanel->GetComponent<engine::Tween>() : nullptr;
  // A hide still pending from the last purchase would end this countdown early.
  CancelInvokes();
  // Keeps the credits panel visible through showAvailableCreditsPanel until
  // HideAvailableCreditPanel clears it.
  isCalculatingCredits = true;
  // Paging is locked so that the bought card stays in view during its show.
  if (scrollScript) scrollScript->SetHorizontal(false);
  engine::AudioSource* music = sound ? sound->music() : nullptr;
  if (sound) sound->ResetPitch();
  // The music drops behind the unlocking sound and returns to full volume after the wait; with the
  // music muted, its volume is left alone.
  if (musicMute == 0 && music) music->SetVolume(0.15f);
  if (sound) sound->PlayAudio(sound->unlockingLevel);
  if (anim) anim->Play("GUI_ButtonPress_UnlockLevelAnim_Begin");
  if (panelTween) panelTween->Rewind();
  // Waits out the opening clip plus 0.6 s, or just 0.6 s when the card has no animation.
  co_await engine::Wait{(anim ? anim->GetClipLength(anim->clipName()) : 0.f) + 0.6f};

  if (particleSpawnPos && confettisParticle)
    engine().Instantiate(confettisParticle, particleSpawnPos->transform().position(), engine::Identity(),
                         particleSpawnPos.get());
  if (!self) co_return;
  if (GameObject* model = Card(1))
    if (auto* from = ChildComponent<engine::Image>(*model, 1), *to = ChildComponent<engine::Image>(card, 1);
        from && to)
      to->SetSprite(from->sprite());
  if (sound) sound->ResetPitch();
  if (musicMute == 0 && music) music->SetVolume(1);
  if (sound) sound->PlayAudio(sound->yay);
  if (anim) anim->Play("GUI_ButtonPress_UnlockLevelAnim_End");
  InitUnlockedLevelPreview(card);
  // The purchase is already stored, so this moves to the next price, from 50 to 250 after the
  // first one, and replaces the bought card's price with its best score.
  InitNeededCredit();
  if (panelTween) panelTween->Play();
  if (mainCam) mainCam->DoShake();
  if (scrollScript && !scrollScript->horizontal()) scrollScript->SetHorizontal(true);
  // Released after InitNeededCredit, so the next attempt is checked against the new price.
  blockButtons = false;
}

// Paints red and white twice at 0.1 s steps and ends on white. A run cut short by UnlockingFalse
// is followed by a new one, which restores the white.
engine::Sequence MainMenu::TextBlink() {
  if (availableCreditsPanel)
    if (auto* tween = availableCreditsPanel->GetComponent<engine::Tween>()) tween->Restart();
  if (sound) {
    sound->ResetPitch();
    sound->PlayAudio(sound->notEnoughCredits);
  }
  const engine::Color red{1, 0, 0, 1}, white{1, 1, 1, 1};
  auto paint = [this](const engine::Color& c) {
    if (availableCreditText) availableCreditText->SetColor(c);
  };
  paint(red);
  co_await engine::Wait{0.1f};
  paint(white);
  co_await engine::Wait{0.1f};
  paint(red);
  co_await engine::Wait{0.1f};
  paint(white);
}

void MainMenu::CreditsCalculation() {
  // Going from 51 to 50 the step of two would give 49, and the maximum holds it at 50. A shown
  // value below the target jumps to it at once.
  if (creditCount != newCreditCount) {
    // Two a frame, landing on the new balance whatever the difference's parity.
    creditCount = creditCount > newCreditCount ? std::max(newCreditCount, creditCount - 2) : newCreditCount;
    if (availableCreditText) availableCreditText->SetText(std::to_string(creditCount));
  } else {
    // The delay leaves the final balance on view for a moment before the panel may go.
    Invoke(&MainMenu::HideAvailableCreditPanel, 1);
  }
}

void MainMenu::HideAvailableCreditPanel() {
  // Visibility falls back to the page rule, so the panel remains if the current page is still
  // locked.
  isCalculatingCredits = false;
}

}  // namespace moxel
