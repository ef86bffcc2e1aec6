/*
 * Runs the real scene of the first game without a display and checks how obstacles are placed,
 * scored and reused. The generator holds a fixed pool of copies and a slot counter; it moves an
 * inactive copy to the counter's slot, one spacing beyond the last, and then advances the counter.
 * A copy comes free when a part of it leaves view behind the camera and its disable step runs,
 * which also switches the score zone back on. Tests run a frame or start a run before they read
 * the generator's lists.
 */
#include "engine/physics2d/physics2d.h"
#include "game1_fixture.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;

G01_GenerateObstacles* Generator(engine::Engine& e) {
  return e.Find("Obstacle Generator")->GetComponent<G01_GenerateObstacles>();
}

TEST_F(Game1, ObstaclesAndGroundStartAtTheirSlots) {
  Frames(1);
  auto* g = Generator(e);
  ASSERT_EQ(g->obstacles().size(), 15u);
  for (size_t i = 0; i < g->obstacles().size(); ++i) {
    const engine::Vec3 p = g->obstacles()[i]->transform().position();
    // Slots count from one: index 0 stands at 15.7 and index 14 at 15 * 15.7 = 235.5.
    EXPECT_NEAR(p.x, (i + 1) * 15.7f, 1e-3);
    EXPECT_GE(p.y, 5);
    EXPECT_LE(p.y, 15);
    // Comparing the height with its own rounding shows it is a whole number.
    EXPECT_FLOAT_EQ(p.y, std::round(p.y));
  }
  ASSERT_EQ(g->grounds().size(), 3u);
  EXPECT_NEAR(g->grounds()[2]->transform().position().x, 2 * G01_GenerateObstacles::kGroundSpacing, 1e-3);
  EXPECT_FLOAT_EQ(g->grounds()[2]->transform().position().y, -14);
  EXPECT_FLOAT_EQ(g->grounds()[2]->transform().position().z, -5);
  // The fifteen copies took slots 1 to 15, so the next free slot is 16.
  EXPECT_EQ(g->obstaclePosMultiplayer(), 16);
}

TEST_F(Game1, WithNoFreeCopyTheSlotCounterStaysAndTheNextPieceLandsOneSpacingOn) {
  StartRun();
  auto* g = Generator(e);
  g->GenerateObstacles();  // every copy is active: nothing placed
  EXPECT_EQ(g->obstaclePosMultiplayer(), 16);
  // With one copy free, the next call must use slot 16, at 16 * 15.7 = 251.2. Had the call above
  // advanced the counter without placing anything, there would be a gap here.
  g->obstacles()[3]->SetActive(false);
  g->GenerateObstacles();
  EXPECT_EQ(g->obstaclePosMultiplayer(), 17);
  EXPECT_NEAR(g->obstacles()[3]->transform().position().x, 16 * 15.7f, 1e-3);
  EXPECT_TRUE(g->obstacles()[3]->activeSelf());
}

TEST_F(Game1, NothingMovesOrIsPlacedOutsidePlay) {
  Frames(1);
  auto* g = Generator(e);
  engine::GameObject* follower = e.Find("Bear Follower");
  engine::GameObject* scenery = e.Find("Background Manager");
  const float fx = follower->transform().position().x, sx = scenery->transform().position().x;
  // A free copy gives the timer something to place. Without it the counter would stand still in
  // play as well, and the check below would prove nothing.
  g->obstacles()[0]->SetActive(false);
  Seconds(4);  // timers fire in Init but place nothing
  EXPECT_EQ(g->obstaclePosMultiplayer(), 16);
  EXPECT_FLOAT_EQ(follower->transform().position().x, fx);
  EXPECT_FLOAT_EQ(scenery->transform().position().x, sx);
  StartRun();
  Seconds(1.1f);
  EXPECT_EQ(g->obstaclePosMultiplayer(), 17);  // the timer reused the free copy
  EXPECT_GT(follower->transform().position().x, fx + 7);
  EXPECT_GT(scenery->transform().position().x, sx + 6);
}

TEST_F(Game1, ALeftScoreZoneScoresOnceAndIsReArmedOnRecycling) {
  StartRun();
  auto* g = Generator(e);
  engine::GameObject* obstacle = g->obstacles()[0].get();
  auto* zone = obstacle->GetComponent<engine::BoxCollider2D>();
  ASSERT_TRUE(zone->isTrigger());
  // The handler is called directly, so no flight through the gap is needed to score.
  bear->OnTriggerEnd2D(*zone);
  EXPECT_EQ(gm->currentScore, 1);
  EXPECT_FALSE(zone->enabled());
  // The disable component sits three levels down on the cap, yet it has to deactivate the whole
  // obstacle and restore the zone on its root.
  obstacle->FindChild("Art")->FindChild("Top")->FindChild("Cap")->GetComponent<G01_ObjDisable>()->DisableObj();
  EXPECT_TRUE(zone->enabled());
  EXPECT_FALSE(obstacle->activeSelf());
  // Outside Play nothing scores and the zone stays on.
  gm->fsm.ChangeState(S::GameOver);
  engine::GameObject* other = g->obstacles()[1].get();
  auto* otherZone = other->GetComponent<engine::BoxCollider2D>();
  bear->OnTriggerEnd2D(*otherZone);
  EXPECT_EQ(gm->currentScore, 1);
  EXPECT_TRUE(otherZone->enabled());
}

TEST_F(Game1, PiecesAreRecycledOnlyBehindTheCamera) {
  Frames(1);
  auto* g = Generator(e);
  auto& cap = *g->obstacles()[2]->FindChild("Art")->FindChild("Top")->FindChild("Cap");
  auto* disable = cap.GetComponent<G01_ObjDisable>();
  disable->OnLeaveView();  // ahead of the camera: kept
  EXPECT_FALSE(disable->IsInvoking());
  // The same piece is now far behind the camera, so leaving view starts the timer this time.
  g->obstacles()[2]->transform().SetPosition({-100, 10, 0});
  disable->OnLeaveView();
  EXPECT_TRUE(disable->IsInvoking());
  disable->OnEnterView();  // back in view before the timer: stays
  EXPECT_FALSE(disable->IsInvoking());
}

}  // namespace
}  // namespace moxel::testing
