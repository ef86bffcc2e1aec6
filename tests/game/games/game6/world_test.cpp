/*
 * Checks how Game 6 lays out and reuses its track: the pools of level pieces and cubes, the
 * remover that returns them and the jitter of floor tiles. A pooled object is free while it is
 * inactive; the managers' Generate calls take one free item each, put it 20 units past the last
 * spawned one and switch it on. In play those calls also come by themselves, so tests that free
 * items by hand either run no frames in between or cancel the timed calls when the items must stay
 * free.
 */
#include <cmath>

#include "engine/physics3d/physics3d.h"
#include "game6_fixture.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;
using engine::GameObject;

float Z(const engine::Ref<GameObject>& o) {
  return o->transform().position().z;
}

TEST(Game6Pools, WithTheDefaultPoolsPiecesStartAtZeroAndCubesTwoSpacingsOn) {
  Game6World w(5, {.pooledLevelParts = 4, .pooledObstacles = 4});
  w.Frames(1);
  ASSERT_EQ(w.levels->levelParts().size(), 4u);
  ASSERT_EQ(w.cubes->obstacles().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(Z(w.levels->levelParts()[i]), 20.f * i);
    EXPECT_FLOAT_EQ(Z(w.cubes->obstacles()[i]), 40 + 20.f * i);
  }
  // The counters hold the next slot in steps of 20 units: pieces fill slots 0 to 3 and cubes slots
  // 2 to 5, which leaves 4 and 6.
  EXPECT_EQ(w.levels->levelPartPosMultiplayer(), 4);
  EXPECT_EQ(w.cubes->obstaclePosMultiplayer(), 6);
}

TEST_F(Game6, PiecesAndCubesAreBuiltAsChildrenOfTheirManagersFacingBack) {
  Frames(1);
  const auto& parts = levels->levelParts();
  ASSERT_EQ(parts.size(), 8u);
  for (size_t i = 0; i < parts.size(); ++i) {
    GameObject& p = *parts[i];
    EXPECT_EQ(p.parent(), &levels->gameObject());
    EXPECT_EQ(p.tag(), "Level");
    EXPECT_TRUE(p.activeSelf());
    const engine::Vec3 at = p.transform().position();
    EXPECT_FLOAT_EQ(at.x, levels->transform().position().x);
    EXPECT_FLOAT_EQ(at.y, levels->transform().position().y);
    EXPECT_FLOAT_EQ(at.z, 20.f * static_cast<float>(i));
    // Compared as an angle between rotations, as Euler angles can describe the same turn in more
    // than one way.
    EXPECT_NEAR(engine::Angle(p.transform().localRotation(), engine::FromEuler(0, 180, 0)), 0, 1e-3);
  }
  EXPECT_EQ(levels->lastSpawnedLevelPart.get(), parts.back().get());
  const auto& cubeList = cubes->obstacles();
  ASSERT_EQ(cubeList.size(), 8u);
  for (size_t i = 0; i < cubeList.size(); ++i) {
    GameObject& c = *cubeList[i];
    EXPECT_EQ(c.parent(), &cubes->gameObject());
    EXPECT_EQ(c.tag(), "Obstacle");
    const engine::Vec3 at = c.transform().position();
    // The lane is drawn at random, so only its distance from the middle is fixed.
    EXPECT_FLOAT_EQ(std::abs(at.x), 5);
    EXPECT_FLOAT_EQ(at.y, cubes->transform().position().y);
    // The first 40 units of track are free of cubes.
    EXPECT_FLOAT_EQ(at.z, 40 + 20.f * static_cast<float>(i));
  }
  EXPECT_EQ(cubes->lastSpawnedObstacle.get(), cubeList.back().get());
  EXPECT_EQ(cubes->obstaclePosMultiplayer(), 10);
}

TEST_F(Game6, RecyclingReusesOneFreeItemPerCallInListOrderAndNothingWhenAllArePlaying) {
  StartRun();
  const auto& parts = levels->levelParts();
  const float last = Z(levels->lastSpawnedLevelPart);
  levels->GenerateLevelParts();  // all active: nothing moves
  EXPECT_FLOAT_EQ(Z(levels->lastSpawnedLevelPart), last);
  // Freed in the order 3, 1 but reused in the order 1, 3, which shows that the list decides. With
  // the last piece at 140, they land at 160 and 180.
  parts[3]->SetActive(false);
  parts[1]->SetActive(false);
  levels->GenerateLevelParts();
  EXPECT_TRUE(parts[1]->activeSelf());
  EXPECT_FALSE(parts[3]->activeSelf());
  EXPECT_FLOAT_EQ(Z(parts[1]), last + 20);
  EXPECT_EQ(levels->lastSpawnedLevelPart.get(), parts[1].get());
  levels->GenerateLevelParts();
  EXPECT_FLOAT_EQ(Z(parts[3]), last + 40);

  const auto& list = cubes->obstacles();
  const float lastCube = Z(cubes->lastSpawnedObstacle);
  cubes->Generateobstacles();
  EXPECT_FLOAT_EQ(Z(cubes->lastSpawnedObstacle), lastCube);
  list[2]->SetActive(false);
  list[0]->SetActive(false);
  cubes->Generateobstacles();
  EXPECT_FLOAT_EQ(Z(list[0]), lastCube + 20);
  EXPECT_FALSE(list[2]->activeSelf());
  cubes->Generateobstacles();
  EXPECT_FLOAT_EQ(Z(list[2]), lastCube + 40);
  EXPECT_EQ(cubes->lastSpawnedObstacle.get(), list[2].get());
}

TEST_F(Game6, OutsidePlayNothingIsRecycledAndTheFrameStands) {
  Frames(1);
  levels->levelParts()[0]->SetActive(false);
  cubes->obstacles()[0]->SetActive(false);
  Seconds(1);
  EXPECT_FALSE(levels->levelParts()[0]->activeSelf());
  EXPECT_FALSE(cubes->obstacles()[0]->activeSelf());
  EXPECT_FLOAT_EQ(frame->transform().position().z, 0);
  StartRun();
  Frames(2);  // the recycling calls come every frame or so
  EXPECT_TRUE(levels->levelParts()[0]->activeSelf());
  EXPECT_TRUE(cubes->obstacles()[0]->activeSelf());
  const float z = frame->transform().position().z;
  Seconds(1);
  EXPECT_NEAR(frame->transform().position().z, z + 25, 0.01f);
  gm->fsm.ChangeState(S::Pause);
  const float paused = frame->transform().position().z;
  Seconds(1);
  EXPECT_FLOAT_EQ(frame->transform().position().z, paused);
}

TEST(Game6Pools, ALongOrFrozenFirstFrameKeepsTheRecyclingPeriodShort) {
  Game6World w;
  w.e.RunFrame(1.5f);  // the pools are built in a long first frame, with the clock at 0
  w.StartRun();
  w.levels->levelParts()[2]->SetActive(false);
  // Two frames are 1/30 s, so a recycling period taken from the 1.5 s frame would leave the piece
  // inactive here.
  w.Frames(2);
  EXPECT_TRUE(w.levels->levelParts()[2]->activeSelf());
}

TEST_F(Game6, BothLanesAreDrawnAboutEquallyOftenOnReuse) {
  StartRun();
  GameObject& cube = *cubes->obstacles()[0];
  int left = 0;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    // As the only free cube, it is the one the next call must pick.
    cube.SetActive(false);
    cubes->Generateobstacles();
    const float x = cube.transform().position().x;
    ASSERT_FLOAT_EQ(std::abs(x), 5);
    if (x < 0) ++left;
  }
  // The margin is 160 draws either way, about five standard deviations of a fair draw (some 32
  // each), so chance alone hardly fails the test.
  EXPECT_NEAR(left, kDraws / 2, kDraws * 0.04);
}

TEST_F(Game6, AReusedCubeHasItsScoringTriggerBack) {
  Frames(1);
  GameObject& cube = *cubes->obstacles()[1];
  auto* trigger = cube.GetComponent<G06_ObstacleObjScript>()->childTrigger.get();
  trigger->SetEnabled(false);
  cube.SetActive(false);
  // The trigger returns as the cube is switched off, before any reuse, so a cube does not come
  // back unable to score.
  EXPECT_TRUE(trigger->enabled());
}

// The remover behind the bear, through the physics: pieces and cubes go back to their pools,
// anything else is destroyed.
TEST_F(Game6, TheRemoverPoolsPiecesAndCubesAndDestroysAnythingElse) {
  StartRun();
  GameObject& remover = *e.Find("Obj Disabler");
  const engine::Vec3 at = remover.transform().position();
  GameObject& piece = *levels->levelParts()[5];
  GameObject& cube = *cubes->obstacles()[5];
  GameObject& stray = e.CreateObject("Snowball");
  // Without a collider the stray would not meet the remover.
  stray.AddComponent<engine::BoxCollider>();
  // A piece meets the remover with its far end, which lies 9 units ahead of its origin.
  piece.transform().SetPosition({0, piece.transform().position().y, at.z - 9});
  cube.transform().SetPosition({5, cube.transform().position().y, at.z});
  stray.transform().SetPosition({0, at.y, at.z});
  levels->CancelInvokes();  // keep the recycling from bringing them back at once
  cubes->CancelInvokes();
  Frames(2);
  EXPECT_FALSE(piece.activeSelf());
  EXPECT_FALSE(cube.activeSelf());
  // The same objects still fill their slots: pooling switches an item off but keeps it, unlike the
  // stray.
  EXPECT_EQ(levels->levelParts()[5].get(), &piece);
  EXPECT_EQ(cubes->obstacles()[5].get(), &cube);
  EXPECT_EQ(e.Find("Snowball"), nullptr);
}

TEST_F(Game6, FloorTilesJitterAlongTheTrackExceptTheEighthAtFirst) {
  Frames(2);
  GameObject& piece = *levels->levelParts()[0];
  int moved = 0;
  for (int i = 0; i < 9; ++i) {
    // The first tile has no number in its name; the rest run from (1) to (8).
    const std::string name = i == 0 ? "Platform" : "Platform (" + std::to_string(i) + ")";
    GameObject* tile = piece.FindChild(name);
    ASSERT_NE(tile, nullptr) << name;
    const float z = tile->transform().localPosition().z;
    EXPECT_LE(std::abs(z), G06_Platform::kJitter) << name;
    if (z != 0) ++moved;
    if (i == 8) {
      EXPECT_FLOAT_EQ(z, 0);
    }
  }
  // Of the nine tiles all but (8) have moved off 0; that one gets its offset from OnLeaveView(),
  // called by hand below.
  EXPECT_EQ(moved, 8);
  GameObject& eighth = *piece.FindChild("Platform (8)");
  eighth.GetComponent<G06_Platform>()->OnLeaveView();
  EXPECT_NE(eighth.transform().localPosition().z, 0);
  EXPECT_LE(std::abs(eighth.transform().localPosition().z), G06_Platform::kJitter);
}

}  // namespace
}  // namespace moxel::testing
