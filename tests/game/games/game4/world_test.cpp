#include "engine/physics2d/physics2d.h"
#include "engine/tween/tween.h"
#include "game4_fixture.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;

TEST_F(Game4, FourPairsStandOneSpacingApartUnderTheSpawnerSwingingInTurn) {
  Frames(1);
  ASSERT_EQ(spawn->obstacles.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const engine::Vec3 p = Pair(i).transform().position();
    EXPECT_FLOAT_EQ(p.y, 20.f * (i + 1));
    EXPECT_LE(std::abs(p.x), 5);
    EXPECT_EQ(Pair(i).parent(), &spawn->gameObject());
    EXPECT_TRUE(Pair(i).activeSelf());
    // Heights 1, 3: left first; 2, 4: right first (turned already if drawn onto a limit).
    EXPECT_EQ(Swing(i).goesRight, (i % 2 == 1) != (std::abs(p.x) == 5)) << p.x;
  }
  EXPECT_NE(Pair(0).transform().position().x, Pair(1).transform().position().x);
  EXPECT_EQ(spawn->lastSpawnedObstacle.get(), &Pair(3));
  EXPECT_EQ(spawn->obstaclePosMultiplayer, 5);
}

TEST_F(Game4, RecyclingReusesOnlyTheFirstFreePairOneSpacingAboveTheHighest) {
  StartRun();
  const engine::Vec3 before[] = {Pair(0).transform().position(), Pair(1).transform().position()};
  spawn->GenerateObstacles();  // all active: nothing
  EXPECT_EQ(Pair(0).transform().position(), before[0]);
  EXPECT_EQ(spawn->lastSpawnedObstacle.get(), &Pair(3));
  // Pair 1 was scored on (trigger off, tween under way), then both 1 and 0 went back to the pool.
  auto* gap = Pair(1).GetComponent<engine::BoxCollider2D>();
  bear->OnTriggerBegin2D(*gap);
  Frames(10);
  ASSERT_FALSE(gap->enabled());
  ASSERT_NE(Pair(1).FindChild("Gap")->transform().localScale(), engine::Vec3(1, 1, 1));
  Pair(1).SetActive(false);
  Pair(0).SetActive(false);
  const float highest = Pair(3).transform().position().y;
  const float oldX = Pair(0).transform().position().x;
  spawn->GenerateObstacles();
  EXPECT_TRUE(Pair(0).activeSelf());
  EXPECT_FALSE(Pair(1).activeSelf());
  EXPECT_FLOAT_EQ(Pair(0).transform().position().y, highest + 20);
  EXPECT_NE(Pair(0).transform().position().x, oldX);
  EXPECT_EQ(spawn->lastSpawnedObstacle.get(), &Pair(0));
  spawn->GenerateObstacles();
  EXPECT_TRUE(Pair(1).activeSelf());
  EXPECT_FLOAT_EQ(Pair(1).transform().position().y, highest + 40);
  EXPECT_LE(std::abs(Pair(1).transform().position().x), 5);
  EXPECT_TRUE(gap->enabled());
  EXPECT_FALSE(Swing(1).objBetweenObstacles->IsPlaying());
  EXPECT_EQ(Pair(1).FindChild("Gap")->transform().localScale(), engine::Vec3(1, 1, 1));
  // Outside Play nothing is recycled.
  Pair(2).SetActive(false);
  gm->fsm.ChangeState(S::GameOver);
  spawn->GenerateObstacles();
  EXPECT_FALSE(Pair(2).activeSelf());
}

// In Init the clock stands still, so the pairs do not move and only the snap test acts.
TEST_F(Game4, APairOnOrInsideTheSnapDistanceSnapsOntoTheTurningPointAndTurns) {
  Frames(1);
  struct Case {
    float x;
    bool right;
    float snap;
    float expectX;
    bool expectRight;
  };
  const Case cases[] = {
      {4.75f, true, 0.25f, 5, false},       // exactly the snap distance
      {-4.75f, false, 0.25f, -5, true},     // on the left
      {4.8f, true, 0.25f, 5, false},        // inside it
      {4.7f, true, 0.25f, 4.7f, true},      // just outside: stays
      {4.75f, true, -0.25f, 5, false},      // the distance is taken as positive
      {4.75f, false, 0.25f, 4.75f, false},  // heading the other way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    G04_ObstacleObjScript& swing = Swing(0);
    Pair(0).transform().SetPosition({c.x, 20, 0});
    swing.goesRight = c.right;
    swing.lerpBreakerValue = c.snap;
    Frames(1);
    EXPECT_FLOAT_EQ(Pair(0).transform().position().x, c.expectX);
    EXPECT_EQ(swing.goesRight, c.expectRight);
  }
}

TEST_F(Game4, PairsSwingAtTheirSpeedBetweenTheLimitsOnceTheClockRuns) {
  StartRun();
  Pair(2).transform().SetPosition({0, 60, 0});
  Swing(2).goesRight = true;
  Frames(6);  // 0.1 s at 15 units/s
  EXPECT_NEAR(Pair(2).transform().position().x, 1.5f, 0.01f);
  float lo = 0, hi = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    lo = std::min(lo, Pair(2).transform().position().x);
    hi = std::max(hi, Pair(2).transform().position().x);
  }
  EXPECT_FLOAT_EQ(lo, -5);
  EXPECT_FLOAT_EQ(hi, 5);
}

TEST_F(Game4, TheFrameClimbsOnlyInPlayAndCarriesTheViewAndTheRemover) {
  engine::GameObject* frame = e.Find("Climbing Frame");
  engine::GameObject* cam = e.Find("Main Camera");
  Seconds(2);
  EXPECT_FLOAT_EQ(frame->transform().position().y, 0);
  StartRun();
  auto* body = BearObject().GetComponent<engine::Body2D>();
  Seconds(1);
  EXPECT_NEAR(frame->transform().position().y, 10, 0.2f);
  EXPECT_NEAR(cam->transform().position().y - frame->transform().position().y, 8, 1e-3);
  // Keep the bear clear of everything and climbing with the view, until the remover has met the
  // first pair and the spawner has sent it one spacing above the highest.
  BearObject().GetComponent<engine::CircleCollider2D>()->SetEnabled(false);
  body->SetGravityScale(0);
  body->SetVelocity({0, 10});
  Seconds(4.5f);
  ASSERT_TRUE(gm->fsm.Is(S::Play));
  EXPECT_TRUE(Pair(0).activeSelf());
  EXPECT_FLOAT_EQ(Pair(0).transform().position().y, 100);
  gm->fsm.ChangeState(S::GameOver);
  const float y = frame->transform().position().y;
  Seconds(1);
  EXPECT_FLOAT_EQ(frame->transform().position().y, y);
}

TEST_F(Game4, TheRemoverReturnsOnlyObstacleHalvesPairsToThePool) {
  Frames(1);
  auto* remover = e.Find("Obstacle Remover")->GetComponent<G04_ObjDisabler>();
  remover->OnTriggerBegin2D(*Pair(1).GetComponent<engine::BoxCollider2D>());  // the gap: not an obstacle
  EXPECT_TRUE(Pair(1).activeSelf());
  remover->OnTriggerBegin2D(*BearObject().GetComponent<engine::CircleCollider2D>());
  EXPECT_TRUE(BearObject().activeSelf());
  remover->OnTriggerBegin2D(*Pair(1).FindChild("Left Half")->GetComponent<engine::BoxCollider2D>());
  EXPECT_FALSE(Pair(1).activeSelf());
}

}  // namespace
}  // namespace moxel::testing
