/*
 * Checks the ring of eight clouds in Game 5's real scene: where they stand, when they charge, what
 * a touch or a strike does, and how the sky boxes are tinted. Some tests let the clock run and
 * expect the ring's own schedule; others push the ring's charge delay out to 1e6 seconds and set
 * cloud states by hand, so that no other cloud starts charging meanwhile. The helpers read cloud
 * states through the ring's scripts, whose index is also the clockwise position that Cloud takes.
 */
#include <algorithm>
#include <set>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/core/math.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/common/camera_control.h"
#include "game5_fixture.h"

namespace moxel::testing {
namespace {

using ES = G05_EnemyScript::EnemyStates;
using MS = G05_EnemyManager::ManagerStates;
using RS = GameManager::States;
using engine::Vec2;

int Charging(G05_EnemyManager& ring) {
  int n = 0;
  for (const auto& c : ring.scripts()) n += c->enemyState.Is(ES::Charge) ? 1 : 0;
  return n;
}

// Gives the lowest ring index that is charging, not the cloud that began first, and -1 when there
// is none. Check for -1 before calling Cloud, whose cast to size_t would turn it into a huge
// index.
int FirstCharging(G05_EnemyManager& ring) {
  for (size_t i = 0; i < ring.scripts().size(); ++i)
    if (ring.scripts()[i]->enemyState.Is(ES::Charge)) return static_cast<int>(i);
  return -1;
}

CameraControl& Cam(engine::Engine& e) {
  return *engine::Camera::Main(e)->gameObject().GetComponent<CameraControl>();
}

engine::Collider2D& BearCollider(BearControlsLevel5& bear) {
  return *bear.gameObject().GetComponent<engine::CircleCollider2D>();
}

TEST_F(Game5, TheRingIsBuiltClockwiseFromTheTopAndRestsInvisible) {
  Frames(1);
  EXPECT_EQ(ring->enemyCount, 9);
  EXPECT_TRUE(ring->managerState.Is(MS::Wait));
  // Entry i lies at 90 - 45 * i degrees. The diagonals use 3.75 on both axes, so they stand about
  // 5.3 units from the centre, not 5.
  const Vec2 expected[] = {{0, 5},  {3.75f, 3.75f},   {5, 0},  {3.75f, -3.75f},
                           {0, -5}, {-3.75f, -3.75f}, {-5, 0}, {-3.75f, 3.75f}};
  ASSERT_EQ(ring->enemies.size(), 8u);
  ASSERT_EQ(ring->enemiesThatCanCharge.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    G05_EnemyScript& c = Cloud(i);
    const engine::Vec3 p = c.transform().localPosition();
    EXPECT_EQ(Vec2(p.x, p.y), expected[i]) << i;
    EXPECT_EQ(c.originalPos, expected[i]);
    EXPECT_EQ(c.transform().localScale(), engine::Vec3(0));
    EXPECT_TRUE(c.enemyState.Is(ES::Default));
    EXPECT_FALSE(c.objCore->activeSelf());
    EXPECT_FALSE(c.lightningObj->activeSelf());
    EXPECT_FLOAT_EQ(c.nextStepDelay, 3);
    EXPECT_EQ(ring->enemiesThatCanCharge[static_cast<size_t>(i)].get(), &c.gameObject());
  }
  // The ring positions coincide with the bear's swipe destinations.
  for (auto s : {BearControlsLevel5::Swipes::Up, BearControlsLevel5::Swipes::TopRight,
                 BearControlsLevel5::Swipes::Left})
    EXPECT_TRUE(std::find(std::begin(expected), std::end(expected), bear->Destination(s)) !=
                std::end(expected));
}

TEST_F(Game5, ACloudChargesEverySecondOfPlayOnly) {
  Seconds(3);  // the ready screen: nothing charges
  EXPECT_EQ(Charging(*ring), 0);
  StartRun();
  // 0.9 s and then 0.2 s more bracket the first charge, due 1 s into the run.
  Seconds(0.9f);
  EXPECT_EQ(Charging(*ring), 0);
  Seconds(0.2f);
  ASSERT_EQ(Charging(*ring), 1);
  EXPECT_EQ(Sounds("G05_StartCharge"), 1);
  G05_EnemyScript& c = Cloud(FirstCharging(*ring));
  EXPECT_TRUE(c.objCore->activeSelf());
  EXPECT_EQ(ring->enemiesThatCanCharge.size(), 7u);
  EXPECT_EQ(ring->enemyToCharge.get(), &c.gameObject());
  Seconds(0.5f);
  EXPECT_NEAR(c.transform().localScale().x, 1, 1e-3);  // grown into view
  Seconds(1);
  EXPECT_EQ(Charging(*ring), 2);
}

TEST_F(Game5, ThePickNeverTakesTheCloudThatRestedLastUnlessItRestsAlone) {
  StartRun();
  ring->defaultDelayNextEnemyToCharge = ring->delayNextEnemyToCharge = 1e6f;
  auto resetTo = [&](const std::vector<int>& clouds) {
    for (const auto& c : ring->scripts())
      if (!c->enemyState.Is(ES::Default)) {
        c->CancelInvokes();
        c->enemyState.ChangeState(ES::Default);
      }
    // Going back to rest appends a cloud to this list, so it is cleared only after the loop and
    // then filled in the order the case asks for.
    ring->enemiesThatCanCharge.clear();
    for (int i : clouds) ring->enemiesThatCanCharge.emplace_back(&Cloud(i).gameObject());
  };
  struct Case {
    std::vector<int> resting;  // in order of rest; the last one rested last
    std::set<int> allowed;
  };
  // The last entry is left out unless it is alone: {2, 6} can give only 2, and {4} still gives 4.
  const Case cases[] = {{{4}, {4}}, {{2, 6}, {2}}, {{7, 0, 3, 5, 1, 6, 2, 4}, {7, 0, 3, 5, 1, 6, 2}}};
  for (const Case& c : cases) {
    std::set<int> picked;
    // With seven clouds allowed and even odds, the chance that 60 picks miss one is about 7 *
    // (6/7)^60, under 0.1 percent.
    for (int trial = 0; trial < 60; ++trial) {
      resetTo(c.resting);
      ring->managerState.ChangeState(MS::PickEnemyToCharge);
      // No frame has run since the change to PickEnemyToCharge: the pick and the return to Wait
      // happen inside ChangeState.
      EXPECT_TRUE(ring->managerState.Is(MS::Wait));
      const int i = FirstCharging(*ring);
      ASSERT_GE(i, 0);
      EXPECT_EQ(Charging(*ring), 1);
      picked.insert(i);
    }
    EXPECT_EQ(picked, c.allowed);  // every allowed cloud comes up, no other
  }
  // With nothing resting the pick does nothing and the manager waits out another interval.
  resetTo({});
  ring->managerState.ChangeState(MS::PickEnemyToCharge);
  EXPECT_TRUE(ring->managerState.Is(MS::Wait));
  EXPECT_EQ(Charging(*ring), 0);
}

TEST_F(Game5, ATouchScoresOnlyOnAChargingCloudInPlayAndSendsItBackToRest) {
  StartRun();
  ring->defaultDelayNextEnemyToCharge = ring->delayNextEnemyToCharge = 1e6f;
  G05_EnemyScript& resting = Cloud(0);
  G05_EnemyScript& charging = Cloud(3);
  charging.enemyState.ChangeState(ES::Charge);
  Frames(5);
  engine::Collider2D& other =
      *e.Find("Enemy Manager")->GetComponentInChildren<engine::CircleCollider2D>(true);
  struct Case {
    const char* what;
    G05_EnemyScript* cloud;
    engine::Collider2D* by;
    RS run;
  };
  // Each row breaks one of the three conditions for a hit: the cloud charges, the bear touches it,
  // the run is in Play.
  const Case misses[] = {{"resting", &resting, &BearCollider(*bear), RS::Play},
                         {"paused", &charging, &BearCollider(*bear), RS::Pause},
                         {"not the bear", &charging, &other, RS::Play}};
  for (const Case& c : misses) {
    const ES before = c.cloud->enemyState.State();
    gm->fsm.ChangeState(c.run);
    c.cloud->OnTriggerBegin2D(*c.by);
    EXPECT_EQ(gm->currentScore, 0) << c.what;
    EXPECT_EQ(c.cloud->enemyState.State(), before) << c.what;
    gm->fsm.ChangeState(RS::Play);
  }
  // Without this check, finding nothing pending after the touch would prove nothing.
  ASSERT_TRUE(charging.IsInvoking());
  charging.OnTriggerBegin2D(BearCollider(*bear));
  EXPECT_EQ(gm->currentScore, 1);
  EXPECT_EQ(Sounds("G05_Hit"), 1);
  EXPECT_TRUE(charging.enemyState.Is(ES::Default));
  EXPECT_FALSE(charging.IsInvoking());  // countdown and tremble cancelled
  EXPECT_FALSE(charging.objCore->activeSelf());
  EXPECT_EQ(charging.transform().localScale(), engine::Vec3(0));
  EXPECT_EQ(ring->enemiesThatCanCharge.back().get(), &charging.gameObject());
  EXPECT_TRUE(charging.hitEffect->IsPlaying());
  EXPECT_FLOAT_EQ(charging.shakeIntensity, 0.04f);
  EXPECT_FALSE(charging.scaleChargeTween->IsPlaying());
  // 40 frames are about 0.67 s, longer than the 0.5 s in which a cloud grows, so a growth tween
  // left running would show.
  Frames(40);  // struck while it was still growing into view: it stays hidden
  EXPECT_EQ(charging.transform().localScale(), engine::Vec3(0));
}

TEST_F(Game5, ASwipeTowardAChargingCloudStrikesItThroughThePhysics) {
  StartRun();
  Seconds(1.1f);
  const int i = FirstCharging(*ring);
  ASSERT_GE(i, 0);
  // Turns the ring index into a screen drag. Cloud 3 gives -45 degrees and a drag of about (212,
  // 212), down and to the right because display y grows downward; a length of 300 is enough to
  // count as a swipe.
  const float rad = (90.f - 45.f * i) * engine::kDeg2Rad;
  DragFromCentre(300 * std::cos(rad), -300 * std::sin(rad));
  Release();
  Seconds(0.4f);
  EXPECT_EQ(gm->currentScore, 1);
  EXPECT_TRUE(Cloud(i).enemyState.Is(ES::Default));
  EXPECT_TRUE(bear->fsm.Is(BearControlsLevel5::States::Idle));
}

TEST_F(Game5, TheTrembleWidensEachStepAndStandsStillInPause) {
  StartRun();
  ring->defaultDelayNextEnemyToCharge = ring->delayNextEnemyToCharge = 1e6f;
  G05_EnemyScript& c = Cloud(5);
  c.enemyState.ChangeState(ES::Charge);
  EXPECT_FLOAT_EQ(c.shakeIntensity, 0.04f);
  Frames(10);  // one step a tick (the scheduled steps come every second)
  EXPECT_NEAR(c.shakeIntensity, 0.04f + 10 * 0.0015f, 1e-5);
  const engine::Vec3 p = c.transform().localPosition();
  // The offset is measured from the original position and bounded by the current intensity, so the
  // tremble widens without the cloud wandering off.
  EXPECT_LE(glm::length(Vec2(p.x, p.y) - c.originalPos), 0.04f + 10 * 0.0015f);
  EXPECT_EQ(p.z, 0);
  Seconds(1);  // 60 more ticks and the repeat at 1 s
  // 71 steps: 10 from before, 60 ticks and the one scheduled repeat, which brings the intensity to
  // 0.1465.
  EXPECT_NEAR(c.shakeIntensity, 0.04f + 71 * 0.0015f, 1e-4);
  gm->fsm.ChangeState(RS::Pause);
  const float held = c.shakeIntensity;
  const engine::Vec3 at = c.transform().localPosition();
  Frames(30);
  EXPECT_EQ(c.shakeIntensity, held);
  EXPECT_EQ(c.transform().localPosition(), at);
}

TEST_F(Game5, AnUnstruckCloudStrikesAboutFourSecondsIntoTheRun) {
  StartRun();
  // The first cloud begins to charge at 1 s and strikes after its 3 s delay, so the run must still
  // be on at 3.9 s and over at 4.1 s.
  Seconds(3.9f);
  ASSERT_TRUE(gm->fsm.Is(RS::Play));
  Seconds(0.2f);
  ASSERT_TRUE(gm->fsm.Is(RS::GameOver));
  EXPECT_EQ(Sounds("G05_LightningHit"), 1);
  EXPECT_TRUE(ring->managerState.Is(MS::GameOver));
  EXPECT_TRUE(bear->fsm.Is(BearControlsLevel5::States::GameOver));
  int struck = -1;
  for (int i = 0; i < 8; ++i)
    if (Cloud(i).enemyState.Is(ES::AttackBear)) struck = i;
  ASSERT_GE(struck, 0);
  G05_EnemyScript& s = Cloud(struck);
  EXPECT_TRUE(s.lightningObj->activeSelf());
  EXPECT_TRUE(s.childObjSmile->activeSelf());
  EXPECT_FALSE(s.electricChargeObj->activeSelf());
  EXPECT_TRUE(s.scaleChargeTween->IsKilled());
  EXPECT_TRUE(s.lightningTween->IsPlaying());
  EXPECT_TRUE(Cam(e).shaking || Cam(e).shakeIntensity > 0);
  // The clouds still charging grin and drop their glow; their countdowns still run out later,
  // quietly.
  int grinning = 0;
  for (int i = 0; i < 8; ++i) {
    G05_EnemyScript& c = Cloud(i);
    if (!c.enemyState.Is(ES::Charge)) continue;
    ++grinning;
    EXPECT_TRUE(c.childObjSmile->activeSelf());
    EXPECT_FALSE(c.fadeTween->gameObject().activeSelf());
    EXPECT_TRUE(c.fadeTween->IsKilled());
  }
  // The clouds that began at 2 s and 3 s are still in their countdowns when the first one strikes.
  EXPECT_GE(grinning, 2);
  // Runs to about 7.1 s, past the countdowns begun at 2 s and 3 s, which end at 5 s and 6 s; the
  // count of one shows that only the first strike was heard.
  Seconds(3);
  EXPECT_EQ(Sounds("G05_LightningHit"), 1);
}

TEST_F(Game5, ACloudThatStrikesAfterTheEndShowsNoLightningMakesNoSoundAndNoShake) {
  StartRun();
  ring->defaultDelayNextEnemyToCharge = ring->delayNextEnemyToCharge = 1e6f;
  G05_EnemyScript& c = Cloud(2);
  c.enemyState.ChangeState(ES::Charge);
  Frames(5);
  gm->fsm.ChangeState(RS::GameOver);  // ended by something else
  Frames(2);
  const engine::Vec3 frozen = c.transform().localPosition();
  // The countdown goes on after GameOver: with the 7 frames before, 3.1 s carries it past its 3 s
  // end, and the cloud still enters AttackBear.
  Seconds(3.1f);
  ASSERT_TRUE(c.enemyState.Is(ES::AttackBear));
  EXPECT_FALSE(c.lightningObj->activeSelf());
  EXPECT_EQ(Sounds("G05_LightningHit"), 0);
  EXPECT_FALSE(Cam(e).shaking);
  EXPECT_FALSE(c.hitEffect->IsPlaying());
  EXPECT_TRUE(bear->fsm.Is(BearControlsLevel5::States::Idle));
  EXPECT_NEAR(glm::length(Vec2(frozen.x, frozen.y) - c.originalPos), 0, 0.05f);
}

TEST_F(Game5, TheBoltAimsAtTheBearAndStretchesOnlyBeyondFiveAndAHalfUnits) {
  Frames(1);
  struct Case {
    int cloud;
    Vec2 bear;
    bool stretched;
  };
  // The bolt starts 0.2 below its cloud's centre.
  const Case cases[] = {{0, {0, 0}, false},     // 4.8
                        {4, {0, 0}, false},     // 5.2
                        {2, {-0.6f, 0}, true},  // 5.63
                        {6, {5, 0}, true},      // across the ring
                        {1, {0.5f, 0.3f}, false}};
  for (const Case& c : cases) {
    G05_EnemyScript& cloud = Cloud(c.cloud);
    cloud.transform().SetLocalScale({1, 1, 1});
    BearObject().transform().SetLocalPosition({c.bear.x, c.bear.y, 0});
    engine::Transform& bolt = cloud.lightningObj->transform();
    const engine::Vec3 before = bolt.localScale();
    // Switching the bolt on is what aims and stretches it, with no frame in between, so the bear
    // must be in place first.
    cloud.lightningObj->SetActive(true);
    const engine::Vec3 s = bolt.localScale();
    if (c.stretched)
      EXPECT_EQ(s, engine::Vec3(2 * before.x, 0.75f * before.y, 0)) << c.cloud;
    else
      EXPECT_EQ(s, before) << c.cloud;
    const engine::Vec3 d = bolt.position() - BearObject().transform().position();
    // Depth is dropped before comparing. The vector runs from the bear to the bolt, so the bolt's
    // right axis points away from the bear.
    const engine::Vec3 along = glm::normalize(engine::Vec3(d.x, d.y, 0));
    EXPECT_NEAR(glm::dot(bolt.right(), along), 1, 1e-4) << c.cloud;
  }
}

TEST_F(Game5, CloudBoxesTakeTheirColourFromTheirDepth) {
  Frames(2);
  const engine::GameObject* camPos = e.Find("CamPos");
  ASSERT_TRUE(camPos);
  int checked = 0;
  for (auto* tint : e.Find("Storm Sky")->GetComponentsInChildren<G05_Cloud>()) {
    const float d = std::abs(tint->transform().position().z - camPos->transform().position().z);
    EXPECT_NEAR(tint->cameraDistance, d, 1e-3);
    // At half of maxCameraDistance the colour is midway between the two; from the full distance on
    // the clamp holds it at destColor.
    const engine::Color want =
        engine::Lerp(tint->startColor, tint->destColor, engine::Clamp01(d / tint->maxCameraDistance));
    const engine::Color got = tint->gameObject().GetComponent<engine::MeshRenderer>()->GetTint();
    EXPECT_NEAR(got.r, want.r, 1e-4);
    EXPECT_NEAR(got.b, want.b, 1e-4);
    ++checked;
  }
  EXPECT_GT(checked, 20);
  auto* debug = e.Find("Storm Sky")->GetComponentInChildren<G05_DebugGetCloudDistance>();
  ASSERT_TRUE(debug);
  EXPECT_GT(debug->tempvalue, 0);
  EXPECT_EQ(debug->maxValue, debug->tempvalue);
}

}  // namespace
}  // namespace moxel::testing
