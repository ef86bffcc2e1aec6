/*
 * Moves an attacker around the origin and runs its shooting loop. Init hands over to Launch, which
 * starts the charge effect, polls it until it has died out, spawns the projectile and returns to
 * Init. Circling runs beside that loop in OnTick, while a sequence redraws the direction it
 * follows. The manager's run state gates both the shots and the redraws.
 */
#include "game/games/game2/level2_enemy.h"

#include <cmath>

#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "game/run/game_manager.h"

namespace moxel {

using Run = GameManager::States;

// Bound here because OnCreate's Start enters Init and needs its handler in place.
Level2_Enemy::Level2_Enemy() {
  fsm.Bind(States::Init, {.enter = [this] { Init_Enter(); }});
  fsm.Bind(States::Launch, {.enter = [this] { Launch_Enter(); }, .update = [this] { Launch_Update(); }});
}

void Level2_Enemy::OnCreate() {
  fsm.Start(States::Init);
}

void Level2_Enemy::OnStart() {
  if (engine::GameObject* master = engine().FindWithTag("Master"))
    gameManager = master->GetComponent<GameManager>();
  StartSequence(ChangeDirection(minSecondsBeforeDirectionChange, maxSecondsBeforeDirectionChange));
}

// Each draw picks a direction afresh, so about half of them change nothing. The sequence ends for
// good if a wait runs out while the run is not in Play.
engine::Sequence Level2_Enemy::ChangeDirection(float minSec, float maxSec) {
  while (enabled()) {
    const float wait = engine().random.Range(minSec, maxSec);
    co_await engine::Wait{wait};
    if (!gameManager->fsm.Is(Run::Play)) co_return;
    const float draw = engine().random.Value();
    direction = draw < 0.5f;
  }
}

// Only the first round waits 0.1 s; Shoot clears firstShoot, so later rounds pass straight on to
// Launch.
void Level2_Enemy::Init_Enter() {
  if (firstShoot)
    StartSequence(Shoot(0.1f));
  else
    fsm.ChangeState(States::Launch);
}

engine::Sequence Level2_Enemy::Shoot(float seconds) {
  co_await engine::Wait{seconds};
  firstShoot = false;
  fsm.ChangeState(States::Launch);
}

void Level2_Enemy::Launch_Enter() {
  if (gameManager && gameManager->fsm.Is(Run::Play) && shootPrepareEffect) shootPrepareEffect->Play();
}

// IsAlive stays true until the effect has finished, so its length sets the pause between shots.
// Without an effect the shot leaves on the first update in Play.
void Level2_Enemy::Launch_Update() {
  if (!gameManager->fsm.Is(Run::Play)) return;
  if (shootPrepareEffect && shootPrepareEffect->IsAlive()) return;
  engine().Instantiate(projectile, transform().position(), transform().rotation());
  fsm.ChangeState(States::Init);
}

void Level2_Enemy::OnTick() {
  if (art && lookatTarget) {
    const engine::Vec3 to = lookatTarget->transform().position() - art->transform().position();
    art->transform().SetRotation(engine::LookRotation(to));
  }
  CircularControls();
}

void Level2_Enemy::CircularControls() {
  const float dt = engine().time.Delta();
  // Lowers the speed itself by 2.5 rad/s each second: from 0.45 the enemy stops in 0.18 s.
  if (gameManager->fsm.Is(Run::GameOver)) rotateSpeed = engine::MoveTowards(rotateSpeed, 0.f, 2.5f * dt);
  timeCounter += direction ? dt * rotateSpeed : -dt * rotateSpeed;
  transform().SetPosition({std::cos(timeCounter) * range, std::sin(timeCounter) * range, 0});
}

}  // namespace moxel
