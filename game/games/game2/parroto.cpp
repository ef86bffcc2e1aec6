/*
 * Makes the sleep bubble swell and shrink until the run ends, then wakes the parrot and flies it
 * to its target while the defence bubble grows and bursts. The run state is read every tick, so
 * the game-over branch repeats; the reference checks and explosionSoundPlayed keep its one-time
 * steps from recurring.
 */
#include "game/games/game2/parroto.h"

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game/run/game_manager.h"

namespace moxel {

using States = GameManager::States;

void Parroto::OnStart() {
  parrotoMaterial->mainTexture = sleepTexture;
  anim = gameObject().GetComponent<engine::Animation>();
  source_ = gameObject().GetComponent<engine::AudioSource>();
  startBubbleScale = bubble->transform().localScale().x;
}

void Parroto::OnTick() {
  const float dt = engine().time.Delta();
  if (!gameManager->fsm.Is(States::GameOver)) {
    if (!bubble) return;
    const float s = startBubbleScale;
    const engine::Vec3 goal = inflate ? engine::Vec3(s) : engine::Vec3(1.5f * s);
    const engine::Vec3 scale = engine::MoveTowards(bubble->transform().localScale(), goal, dt * inflateSpeed);
    bubble->transform().SetLocalScale(scale);
    // MoveTowards lands exactly on the goal, so this equality is reached and the bubble turns back
    // between s and 1.5 s.
    if (scale == goal) inflate = !inflate;
    return;
  }
  if (bubble) engine().Destroy(*bubble);
  parrotoMaterial->mainTexture = awakeTexture;
  if (anim) anim->Play("ParrotoFly");
  engine::Transform& t = transform();
  const engine::Vec3 to = parrotoMoveTarget->transform().position();
  // On arrival the difference is zero and gives no direction to look in, so the last rotation
  // stays.
  if (to != t.position()) t.SetRotation(engine::LookRotation(to - t.position()));
  t.SetPosition(engine::MoveTowards(t.position(), to, dt * flySpeed));
  timer -= dt;
  if (timer <= 0) {
    if (engine().store.Read("AudioMute") == 0 && !explosionSoundPlayed) {
      if (source_ && source_->clip()) source_->PlayOneShot(source_->clip());
      explosionSoundPlayed = true;
    }
    if (defenseBubble) engine().Destroy(*defenseBubble);
  } else if (defenseBubble) {
    engine::Transform& b = defenseBubble->transform();
    // Growth compounds: at 60 frames per second each tick multiplies the scale by about 1.27,
    // roughly tenfold after ten ticks.
    b.SetLocalScale(b.localScale() + b.localScale() * 16.f * dt);
  }
}

}  // namespace moxel
