/*
 * Builds pools of cliffs, rocks and mountains along the x axis, then keeps the scenery going by
 * moving inactive pieces to the next free slot. Each kind has its own slot counter, which OnStart
 * advances while filling the pool and the repeating Generate calls carry on from. Pieces are
 * children of this object, so its drift during Play moves them together. Pieces become reusable
 * once something deactivates them, as G01_ObjDisable does.
 */
#include "engine/core/engine.h"
#include "game/games/game1/g01_world.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::GameObject;
using engine::Vec3;

void G01_BackgroundManager::OnCreate() {
  if (GameObject* m = engine().Find("_Master")) gameManager = m->GetComponent<GameManager>();
}

// Also false when OnCreate found no manager, so the scenery then stands still and nothing is
// recycled.
bool G01_BackgroundManager::Playing() const {
  return gameManager && gameManager->fsm.Is(GameManager::States::Play);
}

// The width draw is given high bound first (80, then 70): 71 to 80.
int G01_BackgroundManager::MountainWidth() {
  return engine().random.Range(80, 70);
}

// Null when every piece is still active; the caller then leaves its counter alone and tries the
// same slot at its next interval.
GameObject* G01_BackgroundManager::FirstFree(const std::vector<engine::Ref<GameObject>>& list) const {
  for (auto& ref : list)
    if (ref && !ref->activeInHierarchy()) return ref.get();
  return nullptr;
}

void G01_BackgroundManager::OnStart() {
  auto& rnd = engine().random;
  engine::Transform& self = transform();
  for (int i = 0; i < pooledCliffAmount; ++i) {
    // Six cliffs take slots 0 to 5, x 0 to 1545.5, so the first recycled one goes to slot 6 at
    // 1854.6.
    GameObject& c =
        engine().Instantiate(cliffObj, {cliffPosMultiplayer * cliffSpacing, self.position().y - 11, 250},
                             engine::Identity(), &gameObject());
    c.SetActive(true);
    ++cliffPosMultiplayer;
    cliffs_.emplace_back(&c);
  }
  InvokeRepeating(&G01_BackgroundManager::GenerateCliffs, cliffSpawnDelay, cliffSpawnDelay);
  for (int i = 0; i < pooledRockAmount; ++i) {
    const Vec3 pos(rockPosMultiplayer * rockSpacing, self.localPosition().y - 11,
                   static_cast<float>(rnd.Range(20, 170)));
    const engine::Quat rot = engine::FromEuler(0, static_cast<float>(rnd.Range(0, 360)), 0);
    GameObject& r = engine().Instantiate(rockObj, pos, rot, &gameObject());
    const float sx = static_cast<float>(rnd.Range(10, 15));
    // One draw serves both x and z, which keeps the footprint's proportions whatever the turn;
    // only the height varies separately.
    scale = {sx, static_cast<float>(rnd.Range(5, 10)), sx};
    r.transform().SetLocalScale(scale);
    if (r.parent() != &gameObject()) r.SetParent(&gameObject());
    r.SetActive(true);
    ++rockPosMultiplayer;
    rocks_.emplace_back(&r);
  }
  InvokeRepeating(&G01_BackgroundManager::GenerateRocks, rockSpawnDelay, rockSpawnDelay);
  for (int i = 0; i < pooledMountainAmount; ++i) {
    const float y = rnd.Range(-10.f, 10.f);
    const float z = static_cast<float>(rnd.Range(520, 700));
    const Vec3 pos(mountainPosMultiplayer * moutainObjSpacing, self.localPosition().y + y, z);
    GameObject& m = engine().Instantiate(mountainObj, pos, engine::Identity(), &gameObject());
    const float sx = static_cast<float>(MountainWidth());
    scale = {sx, static_cast<float>(rnd.Range(60, 100)), sx};
    m.transform().SetLocalScale(scale);
    if (m.parent() != &gameObject()) m.SetParent(&gameObject());
    m.SetActive(true);
    ++mountainPosMultiplayer;
    mountains_.emplace_back(&m);
  }
  InvokeRepeating(&G01_BackgroundManager::GenerateMountains, mountainSpawnDelay, mountainSpawnDelay);
  const Vec3 p = self.position();
  // Comes after the pools are filled, so the parented pieces shift along with this object.
  self.SetPosition({-105, p.y, p.z});
}

void G01_BackgroundManager::OnTick() {
  // The follower carries the camera the same way, so scenery passes the view at the difference of
  // the two speeds.
  if (Playing()) transform().Translate({kDriftSpeed * engine().time.Delta(), 0, 0});
}

void G01_BackgroundManager::GenerateCliffs() {
  if (!Playing()) return;
  if (GameObject* c = FirstFree(cliffs_)) {
    const Vec3 lp = c->transform().localPosition();
    // Slots are local to this drifting object, so spacing to the neighbours holds however far it
    // has moved. Height and depth stay as they were.
    c->transform().SetLocalPosition({cliffPosMultiplayer * cliffSpacing, lp.y, lp.z});
    c->transform().SetRotation(engine::Identity());
    c->SetActive(true);
    ++cliffPosMultiplayer;
  }
}

void G01_BackgroundManager::GenerateRocks() {
  if (!Playing()) return;
  if (GameObject* r = FirstFree(rocks_)) {
    auto& rnd = engine().random;
    const Vec3 lp = r->transform().localPosition();
    // Depth, turn and size are drawn afresh so a reused rock doesn't look like a repeat; the
    // height is kept.
    r->transform().SetLocalPosition(
        {rockPosMultiplayer * rockSpacing, lp.y, static_cast<float>(rnd.Range(25, 145))});
    r->transform().SetRotation(engine::FromEuler(0, static_cast<float>(rnd.Range(0, 360)), 0));
    const float sx = static_cast<float>(rnd.Range(9, 15));
    r->transform().SetLocalScale({sx, static_cast<float>(rnd.Range(5, 9)), sx});
    r->SetActive(true);
    ++rockPosMultiplayer;
  }
}

void G01_BackgroundManager::GenerateMountains() {
  if (!Playing()) return;
  if (GameObject* m = FirstFree(mountains_)) {
    auto& rnd = engine().random;
    const float y = rnd.Range(-10.f, 10.f);
    // The height is a new offset from this object, not added to the old one, so repeated reuse
    // can't make a mountain creep up or down.
    m->transform().SetLocalPosition(
        {mountainPosMultiplayer * moutainObjSpacing, y, static_cast<float>(rnd.Range(520, 700))});
    m->transform().SetRotation(engine::Identity());
    const float sx = static_cast<float>(MountainWidth());
    m->transform().SetLocalScale({sx, static_cast<float>(rnd.Range(60, 100)), sx});
    m->SetActive(true);
    ++mountainPosMultiplayer;
  }
}

}  // namespace moxel
