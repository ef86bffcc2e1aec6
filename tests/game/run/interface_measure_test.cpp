// The game-scene interface as a player meets it, measured from the UI tree on the judged
// displays: every button is a finger's size, the top bar stays clear of the banner's strip, and
// every text of the results card reads against what lies under it.
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/ads.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/content/game_ui/game_scene_ui_names.h"
#include "run_fixture.h"

namespace moxel::testing {
namespace {

using engine::Color;
using engine::GameObject;

struct Display {
  int w, h, aspectFix;
};
const Display kDisplays[] = {{1080, 1920, 0}, {1440, 2960, 1}, {720, 1280, 0}};

float Lin(float v) {
  return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
float Luminance(Color c) {
  return 0.2126f * Lin(c.r) + 0.7152f * Lin(c.g) + 0.0722f * Lin(c.b);
}
float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// What a text is drawn on: the face of the nearest panel or button around it (an image on the
// ancestor itself or its "Face" child) whose rectangle holds the text's centre.
std::optional<Color> BackgroundOf(engine::UiSystem& ui, const GameObject& text) {
  const auto at = ui.ScreenPointOf(text);
  if (!at) return std::nullopt;
  for (const GameObject* o = text.parent(); o; o = o->parent()) {
    const GameObject* face = o->FindChild("Face");
    const GameObject* holder = face ? face : o;
    const auto* img = holder->GetComponent<engine::Image>();
    const auto c = ui.ScreenCornersOf(*holder);
    if (!img || img->color().a <= 0.5f || !c) continue;
    if (at->x >= (*c)[0].x && at->x <= (*c)[2].x && at->y >= (*c)[0].y && at->y <= (*c)[2].y)
      return img->color();
  }
  return std::nullopt;
}

void Collect(GameObject& o, std::vector<GameObject*>& out, bool (*keep)(const GameObject&)) {
  if (keep(o)) out.push_back(&o);
  for (size_t i = 0; i < o.ChildCount(); ++i) Collect(o.Child(i), out, keep);
}

struct InterfaceMeasure : ::testing::TestWithParam<Display> {};

TEST_P(InterfaceMeasure, EveryButtonIsAFingersSizeAndTheTopBarClearsTheBanner) {
  const Display d = GetParam();
  RunHarness run(d.w, d.h);
  run.Boot([&](engine::Store& s) { s.Write("AspectRatioFix", d.aspectFix); });
  run.Seconds(1.5f);
  auto* ui = run.e.GetSystem<engine::UiSystem>();
  GameObject* root = run.e.Find(ui_names::kUI);
  ASSERT_TRUE(ui && root);

  std::vector<GameObject*> buttons;
  Collect(*root, buttons, [](const GameObject& o) { return o.GetComponent<engine::Button>() != nullptr; });
  ASSERT_GE(buttons.size(), 15u);
  for (GameObject* b : buttons) {
    const auto el = ui->ElementOf(*b);
    ASSERT_TRUE(el) << b->name();
    EXPECT_GE(el->size.x, 96.f) << b->name() << " at " << d.w << "x" << d.h;
    EXPECT_GE(el->size.y, 96.f) << b->name() << " at " << d.w << "x" << d.h;
  }

  const float strip = run.e.GetSystem<engine::AdsSdk>()->BannerTopHeight();
  ASSERT_GT(strip, 0.f);
  for (const char* name : {ui_names::kPauseButton, ui_names::kBestScoreReminder}) {
    const auto corners = ui->ScreenCornersOf(*run.e.Find(name));
    ASSERT_TRUE(corners) << name;
    EXPECT_GE((*corners)[0].y, strip) << name << " under the banner at " << d.w << "x" << d.h;
  }
  // The score's digits (about two thirds of its box) stay below the strip too.
  const auto score = ui->ScreenCornersOf(*run.e.Find(ui_names::kInGameScoreText));
  ASSERT_TRUE(score);
  const float mid = ((*score)[0].y + (*score)[3].y) / 2, half = ((*score)[3].y - (*score)[0].y) / 2;
  EXPECT_GE(mid - half * 0.66f, strip) << d.w << "x" << d.h;
}

TEST_P(InterfaceMeasure, TheResultsCardReadsAndItsSheetLiesExactlyOverIt) {
  const Display d = GetParam();
  RunHarness run(d.w, d.h);
  run.Boot([&](engine::Store& s) { s.Write("AspectRatioFix", d.aspectFix); });
  run.EndWith(4);  // a first run: a new record
  run.FinishCount();
  run.Seconds(0.5f);
  GameObject* card = run.e.Find(ui_names::kScorePanel);
  ASSERT_TRUE(card);

  // Large numbers need 3:1, every other text 4.5:1.
  struct Case {
    const char* name;
    float ratio;
  };
  const Case large[] = {{ui_names::kRunScoreText, 3},
                        {ui_names::kBestScoreText, 3},
                        {ui_names::kTotalScoreText, 3},
                        {ui_names::kCreditCountText, 3}};
  std::vector<GameObject*> texts;
  Collect(*card, texts, [](const GameObject& o) { return o.GetComponent<engine::Text>() != nullptr; });
  ASSERT_GE(texts.size(), 9u);
  for (GameObject* t : texts) {
    float need = 4.5f;
    for (const Case& c : large)
      if (t->name() == c.name) need = c.ratio;
    const auto bg = BackgroundOf(*run.e.GetSystem<engine::UiSystem>(), *t);
    ASSERT_TRUE(bg) << t->name();
    EXPECT_GE(Contrast(t->GetComponent<engine::Text>()->color(), *bg), need) << t->name();
  }
  auto text = [&](const char* name) {
    return card->FindDescendant(name)->GetComponent<engine::Text>()->text();
  };
  EXPECT_EQ(text(ui_names::kRunScoreText), "4");

  auto* ui = run.e.GetSystem<engine::UiSystem>();
  auto box = [&](const char* name) {
    const auto c = ui->ScreenCornersOf(*run.e.Find(name));
    return std::array<float, 4>{(*c)[0].x, (*c)[0].y, (*c)[2].x, (*c)[2].y};  // left, top, right, bottom
  };
  // The record sign has a place of its own: not over the title nor the run's score.
  const auto record = box(ui_names::kNewRecordText);
  for (const char* other : {"Results Title", ui_names::kRunScoreText}) {
    const auto o = box(other);
    EXPECT_TRUE(record[1] >= o[3] || record[3] <= o[1]) << other;
  }
  // A clear gap between home and "again".
  const float scale = run.e.Find(ui_names::kUI)->GetComponent<engine::Canvas>()->ScaleFactor();
  EXPECT_GE((box(ui_names::kRestartButton)[0] - box(ui_names::kMenuButton)[2]) / scale, 40.f);

  // The settings sheet, open, covers the card edge to edge.
  run.Tap(ui_names::kSetupButton);
  run.Seconds(1.5f);
  const auto sheet = box(ui_names::kSetupPanel), under = box(ui_names::kScorePanel);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(sheet[i], under[i], 0.5f) << i;
}

INSTANTIATE_TEST_SUITE_P(Displays, InterfaceMeasure, ::testing::ValuesIn(kDisplays),
                         [](const ::testing::TestParamInfo<Display>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
}  // namespace moxel::testing
