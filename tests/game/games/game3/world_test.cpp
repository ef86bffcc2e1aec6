/*
 * Checks where the stones lie: their first offsets, the lanes the stream gives its rows, and the
 * height of rows near and far. Slots are reused for new row numbers as the stream flows, so the
 * long test gathers lanes by row, not by slot. The last two tests build engines of their own
 * through LoadGame3, because the stored setting, the seed and the mobile flag have to be in place
 * before the scene loads.
 */
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/render/camera.h"
#include "game/flow/persistent_object.h"
#include "game/games/game3/game03_scene.h"
#include "game/support/headless_game.h"
#include "game3_fixture.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;

TEST_F(Game3, PlatformsStartWithSmallOffsetsAndTheFirstOneInItsPlace) {
  Frames(1);
  int moved = 0;
  for (int slot = 0; slot < static_cast<int>(stream->rows.size()); ++slot) {
    const engine::Vec3 p = Stone(slot).parent()->transform().localPosition();
    if (slot == 0) {
      EXPECT_EQ(p, engine::Vec3(0, 0, 0));  // "Platform (00)" waits under the bear
      continue;
    }
    EXPECT_LE(std::abs(p.x), G03_Platform::kMaxOffset) << slot;
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_FLOAT_EQ(p.z, 0);
    if (p.x != 0) ++moved;
  }
  // Without this count, platforms that all stayed at x = 0 would pass the bounds above.
  EXPECT_GE(moved, 10);
}

TEST_F(Game3, LeavingTheViewGivesEveryPlatformANewOffset) {
  Frames(1);
  for (int slot : {0, 5}) {
    engine::Transform& holder = Stone(slot).parent()->transform();
    const float before = holder.localPosition().x;
    // Called directly, so the stone need not really leave the view. The new offset shows on its
    // parent, not on the stone.
    Stone(slot).GetComponent<G03_Platform>()->OnLeaveView();
    const engine::Vec3 p = holder.localPosition();
    EXPECT_NE(p.x, before) << slot;
    EXPECT_LE(std::abs(p.x), G03_Platform::kMaxOffset);
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_FLOAT_EQ(p.z, 0);
  }
}

TEST_F(Game3, EveryLowPointFindsARowUnderTheBearAndTheLanesStayFair) {
  StartRun();
  // A run ended by the zone keeps the bear bouncing and the stream flowing, but judges nothing.
  gm->fsm.ChangeState(S::GameOver);
  std::map<int, float> lanes;  // every row the stream has placed, by number
  int lowPoints = 0;
  for (int i = 0; i < 60 * 110; ++i) {
    Frames(1);
    for (int s = 0; s < static_cast<int>(stream->rows.size()); ++s)
      lanes[stream->RowOf(s)] = stream->LaneOf(s);
    const double phase = stream->Phase();
    // A low point is a whole phase. Phase 7.01 is judged as row 7, while 7.05 is too late and
    // skipped.
    if (phase - std::floor(phase) > 0.02) continue;
    ++lowPoints;
    const int row = static_cast<int>(std::floor(phase));
    for (int s = 0; s < static_cast<int>(stream->rows.size()); ++s)
      if (stream->RowOf(s) == row) {
        // The frame may come up to 0.02 of a phase late, so the row may be off by that share of
        // the spacing.
        EXPECT_LE(std::abs(stream->rows[s]->transform().position().z), 0.02f * stream->spacing + 1e-3f)
            << row;
        EXPECT_FLOAT_EQ(stream->rows[s]->transform().position().y, 0);
      }
  }
  EXPECT_GE(lowPoints, 100);
  ASSERT_GE(lanes.size(), 120u);
  EXPECT_FLOAT_EQ(lanes[0], 0);
  EXPECT_LE(std::abs(lanes[1]), stream->firstStep);
  int nearMiddle = 0;
  for (auto [row, lane] : lanes) {
    EXPECT_LE(std::abs(lane), stream->laneLimit) << row;
    if (row > 0) EXPECT_LE(std::abs(lane - lanes[row - 1]), stream->maxStep + 1e-4f) << row;
    // Counts neighbouring rows near the middle: in, in, out, in gives 1, 2, 0, 1. The map is
    // sorted by row number, so the rows come in order.
    nearMiddle = std::abs(lane) < stream->centreBand ? nearMiddle + 1 : 0;
    // Rows 0 to 3 are not judged but still count: if rows 0 to 4 all lie near the middle, row 4 is
    // judged with 5.
    if (row >= 4) EXPECT_LE(nearMiddle, stream->centreRun) << row;
  }
}

TEST_F(Game3, FarRowsWaitUnderTheWaterAndComeUpBeforeTheyReachTheBear) {
  Frames(1);
  for (int s = 0; s < static_cast<int>(stream->rows.size()); ++s) {
    const engine::Vec3 p = stream->rows[s]->transform().position();
    if (p.z <= stream->riseZ) EXPECT_FLOAT_EQ(p.y, 0) << s;
    // Rows between the two limits are still rising, so their height is not checked.
    if (p.z >= stream->riseZ + stream->riseLength) EXPECT_FLOAT_EQ(p.y, -stream->sunkDepth) << s;
  }
}

void LoadGame3(engine::Engine& e) {
  AddHeadlessSystems(e);
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, SharedClips()); });
  e.scenes.Register(5, "Game_03", [](engine::Engine& en) { BuildGame03Scene(en, SharedClips()); });
  e.Boot(0);
  e.LoadSceneNow(5);
}

TEST(Game3Display, TallerScreensWidenTheView) {
  struct Case {
    int fix;
    float fieldOfView;
  };
  for (Case c : {Case{0, 88}, Case{1, 91}, Case{2, 93}, Case{3, 88}}) {
    engine::Engine e;
    // Written before the load, since the camera is read right after it.
    e.store.Write("AspectRatioFix", c.fix);
    LoadGame3(e);
    EXPECT_FLOAT_EQ(engine::Camera::Main(e)->fieldOfView, c.fieldOfView) << c.fix;
  }
}

// Nothing touched after the first tap: a bear that stays where it is meets water soon.
TEST(Game3Untouched, ARunLeftAloneAfterTheFirstTapEndsWithinAMinute) {
  for (uint64_t seed = 1; seed <= 8; ++seed)
    for (bool phone : {false, true}) {
      // Each run has a new engine, so the game over count must read 1 every time.
      engine::Engine e{engine::EngineConfig{.seed = seed}};
      e.input.SetMobile(phone);
      LoadGame3(e);
      auto* gm = e.Find("_Master")->GetComponent<GameManager>();
      for (int i = 0; i < 90; ++i) e.RunFrame(1.f / 60);
      e.input.QueuePress({540, 1500});
      e.input.QueueRelease();
      for (int i = 0; i < 60 * 60 && !gm->fsm.Is(S::GameOver); ++i) e.RunFrame(1.f / 60);
      EXPECT_TRUE(gm->fsm.Is(S::GameOver)) << "seed " << seed << (phone ? " phone" : " desktop");
      EXPECT_EQ(e.store.Read("GameOver03"), 1);
      EXPECT_EQ(e.store.Read("GameOverCount"), 1);
    }
}

}  // namespace
}  // namespace moxel::testing
