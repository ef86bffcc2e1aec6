/*
 * Builds the ring of eight clouds, then alternates between waiting and starting one charge until a
 * cloud strikes. The clouds share enemiesThatCanCharge with it: a cloud adds itself on coming to
 * rest and removes itself when its charge begins, while the manager picks from the list. A
 * striking cloud moves the manager to GameOver, which has no update and so ends the picking.
 */
#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "game/games/game5/bear_controls_level5.h"
#include "game/games/game5/g05_enemies.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::GameObject;
using engine::Vec2;

// Needs bearScript set beforehand: the ring distances and the clouds' gameManager both come from
// it.
void G05_EnemyManager::OnCreate() {
  managerState.Bind(ManagerStates::Init, {.update = [this] { Init_Update(); }});
  managerState.Bind(ManagerStates::Wait,
                    {.enter = [this] { Wait_Enter(); }, .update = [this] { Wait_Update(); }});
  managerState.Bind(ManagerStates::PickEnemyToCharge, {.enter = [this] { PickEnemyToCharge_Enter(); }});
  managerState.Bind(ManagerStates::GameOver, {.enter = [this] { GameOver_Enter(); }});
  managerState.Start(ManagerStates::Init);

  defaultDelayNextEnemyToCharge = delayNextEnemyToCharge;
  enemies.clear();
  enemies.reserve(8);
  enemiesThatCanCharge.reserve(8);
  scripts_.reserve(8);
  for (int i = 0; i < 8; ++i) {
    // The clone's own creation runs inside Instantiate: it finds this manager as its parent.
    GameObject& cloud =
        engine().Instantiate(enemyObj, transform().position(), engine::Identity(), &gameObject());
    cloud.SetName("Enemy Cloud " + std::to_string(enemyCount));
    const Vec2 p = enemyPos();
    cloud.transform().SetLocalPosition({p.x, p.y, 0});
    auto* script = cloud.GetComponent<G05_EnemyScript>();
    // Assigned after the clone's OnCreate has run, so OnCreate cannot rely on these fields.
    script->gameManager = bearScript->gameManager;
    script->originalPos = p;
    script->initialPosZ = cloud.transform().localPosition().z;
    if (script->objCore) script->objCore->SetActive(false);
    enemies.emplace_back(&cloud);
    scripts_.emplace_back(script);
    ++enemyCount;
  }
}

// Runs clockwise from the top; Game05Pilot turns a ring index into a swipe angle by this order.
// With d = 5 and m = 0.7, cloud 2 sits at (3.5, 3.5), close to the same circle as cloud 1 at (0,
// 5).
Vec2 G05_EnemyManager::enemyPos() const {
  const float d = bearScript->ennemyDistanceValue, m = bearScript->diagonalPosMultiplier;
  switch (enemyCount) {
    case 1:
      return {0, d};
    case 2:
      return {d * m, d * m};
    case 3:
      return {d, 0};
    case 4:
      return {d * m, -d * m};
    case 5:
      return {0, -d};
    case 6:
      return {-d * m, -d * m};
    case 7:
      return {-d, 0};
    case 8:
      return {-d * m, d * m};
    default:
      return {0, 0};
  }
}

// The two lists are filled in step, so one index serves both; an object outside the ring gives
// nullptr.
G05_EnemyScript* G05_EnemyManager::ScriptOf(const GameObject* cloud) const {
  for (size_t i = 0; i < enemies.size(); ++i)
    if (enemies[i].get() == cloud) return scripts_[i].get();
  return nullptr;
}

void G05_EnemyManager::Init_Update() {
  if (enemyCount == 9) managerState.ChangeState(ManagerStates::Wait);
}

void G05_EnemyManager::Wait_Enter() {
  delayNextEnemyToCharge = defaultDelayNextEnemyToCharge;
}

void G05_EnemyManager::Wait_Update() {
  // Time outside Play does not count, so a pause leaves the interval as it was.
  if (!bearScript->gameManager->fsm.Is(GameManager::States::Play)) return;
  delayNextEnemyToCharge -= engine().time.Delta();
  if (delayNextEnemyToCharge <= 0) managerState.ChangeState(ManagerStates::PickEnemyToCharge);
}

void G05_EnemyManager::PickEnemyToCharge_Enter() {
  // Every cloud charging (never with the default timings): try again one interval later.
  if (enemiesThatCanCharge.empty()) {
    managerState.ChangeState(ManagerStates::Wait);
    return;
  }
  // Below count - 1: the cloud that came to rest last waits while another one rests.
  const int count = static_cast<int>(enemiesThatCanCharge.size());
  const int index = engine().random.Range(0, count - 1);
  enemyToCharge = enemiesThatCanCharge[static_cast<size_t>(index)];
  if (G05_EnemyScript* cloud = ScriptOf(enemyToCharge.get()))
    if (cloud->enemyState.Is(G05_EnemyScript::EnemyStates::Default))
      cloud->enemyState.ChangeState(G05_EnemyScript::EnemyStates::Charge);
  managerState.ChangeState(ManagerStates::Wait);
}

// Clouds caught in the middle of a charge lose their heat glow and grin along with the one that
// struck; resting clouds stay hidden.
void G05_EnemyManager::GameOver_Enter() {
  for (const auto& cloud : scripts_) {
    if (!cloud || !cloud->enemyState.Is(G05_EnemyScript::EnemyStates::Charge)) continue;
    if (cloud->fadeTween) {
      cloud->fadeTween->Kill();
      cloud->fadeTween->gameObject().SetActive(false);
    }
    if (cloud->childObjSmile) cloud->childObjSmile->SetActive(true);
  }
}

}  // namespace moxel
