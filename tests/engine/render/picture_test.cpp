/*
 * Checks pictures as files and textures, then the behaviour of a render system that has no real
 * renderer behind it. Such a system still collects scenes, culls, fills overlays and answers pixel
 * reads with a camera's clear colour, though it refuses screenshots. Most tests follow one path:
 * BootRendered builds the scene and returns the render system, RunFrame advances it, and
 * lastFrame(), overlay() or ReadPixels() show the outcome. Two parameterised suites cover culling
 * that must follow movement and the choice of what to collect when headless.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/render/picture.h"
#include "render_test_scene.h"

namespace engine {
namespace {

using testing::AddBox;
using testing::AddMainCamera;
using testing::BootRendered;

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("moxel_render_" + name)).string();
}

TEST(Picture, PngRoundTripKeepsSizeAndPixels) {
  Picture pic(512, 512, Color::Hex(0x336699));
  pic.SetPixel(0, 0, Color::Red());        // top left
  pic.SetPixel(511, 511, Color::White());  // bottom right
  const std::string path = TempPath("roundtrip.png");
  std::string error;
  ASSERT_TRUE(pic.WritePng(path, &error)) << error;
  int w = 0, h = 0, channels = 0;
  // The final 3 asks for RGB output, while channels receives the count stored in the file, so the
  // later check on it proves that no alpha was written.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, 512);
  EXPECT_EQ(h, 512);
  EXPECT_EQ(channels, 3);
  EXPECT_EQ(data[0], 255);
  EXPECT_EQ(data[1], 0);
  // Rows run from the top with three bytes per pixel: pixel (256, 256) starts at (256 * 512 + 256)
  // * 3 = 393984. It was never set, so it holds the fill colour.
  const unsigned char* mid = data + (256 * 512 + 256) * 3;
  EXPECT_EQ(mid[0], 0x33);
  EXPECT_EQ(mid[1], 0x66);
  EXPECT_EQ(mid[2], 0x99);
  const unsigned char* last = data + (511 * 512 + 511) * 3;
  EXPECT_EQ(last[0], 255);
  EXPECT_EQ(last[2], 255);
  stbi_image_free(data);
  std::remove(path.c_str());
}

TEST(Picture, WritingFailsWithAReason) {
  std::string error;
  EXPECT_FALSE(Picture(4, 4).WritePng("/nonexistent-folder/x.png", &error));
  // The message must name the path, so that a caller can tell which file failed.
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
  // A default picture has no pixels, so writing fails even though the folder exists.
  EXPECT_FALSE(Picture().WritePng(TempPath("empty.png"), &error));
}

TEST(Picture, BecomesAnOpaqueTexture) {
  Picture pic(3, 2, Color::Black());
  pic.SetPixel(2, 1, Color{0.f, 1.f, 0.f, 1.f});
  TexturePtr tex = pic.ToTexture();
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 3);
  EXPECT_EQ(tex->height(), 2);
  // The same coordinates must address the same pixel in both, so the conversion may not flip rows.
  EXPECT_EQ(tex->GetPixel(2, 1), (Color{0, 1, 0, 1}));
  EXPECT_EQ(tex->GetPixel(0, 0), Color::Black());
  EXPECT_EQ(Picture().ToTexture(), nullptr);
}

TEST(NullRenderer, TargetReadsGiveTheCameraClearColour) {
  Engine e;
  Camera* shot = nullptr;
  RenderSystem& rs = BootRendered(e, [&](Engine& en) {
    AddBox(en, "Box", {0, 0, 0});
    shot = &en.CreateObject("ScreenshotCamera").AddComponent<Camera>();
    shot->backgroundColor = Color::Hex(0x204080);
  });
  auto target = std::make_shared<RenderTarget>(512, 512, 24);
  // Never rendered: black of the right size.
  EXPECT_EQ(rs.ReadPixels(*target).GetPixel(10, 10), Color::Black());
  // The target is attached just for this one Render() call, which draws at once without waiting
  // for a frame. The read below comes after detaching, so the result must belong to the target,
  // not the camera.
  shot->targetTexture = target;
  shot->Render();
  shot->targetTexture = nullptr;
  const Picture pic = rs.ReadPixels(*target);
  EXPECT_EQ(pic.width(), 512);
  EXPECT_EQ(pic.height(), 512);
  // The box is never drawn here; any pixel of a rendered target reads as the clear colour.
  EXPECT_EQ(pic.GetPixel(300, 100), Color::Hex(0x204080));
}

TEST(NullRenderer, ScreenshotsFailWithAClearMessage) {
  Engine e;
  RenderSystem& rs = BootRendered(e, [](Engine& en) { AddMainCamera(en); });
  e.RunFrame(1.f / 60);
  std::string error;
  EXPECT_FALSE(rs.Screenshot(TempPath("null.png"), &error));
  EXPECT_NE(error.find("no renderer"), std::string::npos) << error;
  // Failure must come without leaving an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(TempPath("null.png")));
}

TEST(NullRenderer, ObjectsAreFoundOnScreen) {
  Engine e;
  RenderSystem* rs = nullptr;
  rs = &BootRendered(e, [](Engine& en) {
    AddMainCamera(en, {0, 0, -10});
    AddBox(en, "Centre", {0, 0, 0});
    GameObject& parent = en.CreateObject("Parent");
    parent.transform().SetPosition({0, 50, 0});  // far above the view, but its child is centred
    // SetPosition is in world space and runs after parenting, so the child lands at the origin
    // although its parent sits at y = 50.
    AddBox(en, "Child", {0, 0, 0}, Color::Red(), &parent).transform().SetPosition({0, 0, 0});
    en.CreateObject("Empty").transform().SetPosition({0, 0, -20});  // behind the camera
  });
  auto centre = rs->ScreenPointOf(*e.Find("Centre"));
  ASSERT_TRUE(centre);
  // An object on the view axis lands at the screen centre, (540, 960), which implies a screen of
  // 1080 by 1920.
  EXPECT_NEAR(centre->x, 540, 1e-2f);
  EXPECT_NEAR(centre->y, 960, 1e-2f);
  auto parent = rs->ScreenPointOf(*e.Find("Parent"));
  ASSERT_TRUE(parent);
  // Uses the child's place, not the parent's own position, which would fall far from the centre.
  EXPECT_NEAR(parent->y, 960, 1e-2f);
  // A point behind the camera has no place on screen, so the result is empty and must be tested
  // before use.
  EXPECT_FALSE(rs->ScreenPointOf(*e.Find("Empty")));
}

// Records the order it was called in.
class OrderedSource : public OverlaySource {
 public:
  OrderedSource(int order, std::vector<int>& calls) : order_(order), calls_(calls) {}
  int OverlayOrder() const override { return order_; }
  void FillOverlay(Overlay& overlay) override {
    calls_.push_back(order_);
    overlay.AddQuad({0, 0}, {10, 10}, Color::White());
  }
  int order_;
  // Held by reference so that several sources write into one shared log; the vector must outlive
  // them.
  std::vector<int>& calls_;
};

TEST(NullRenderer, OverlaySourcesRunInOrderEveryFrame) {
  Engine e;
  RenderSystem& rs = BootRendered(e, [](Engine&) {});
  std::vector<int> calls;
  // Added out of order and with a tie at 10, to show that the order value decides, not the time of
  // adding.
  OrderedSource ads(10, calls), ui(0, calls), late(10, calls);
  rs.AddOverlaySource(&ads);
  rs.AddOverlaySource(&ui);
  rs.AddOverlaySource(&late);
  rs.AddOverlaySource(&ui);  // once only
  e.RunFrame(1.f / 60);
  EXPECT_EQ(calls, (std::vector<int>{0, 10, 10}));
  EXPECT_EQ(rs.overlay().batches().size(), 1u);
  // Each source adds one quad of two triangles, six vertices; three sources make 18, merged into a
  // single batch.
  EXPECT_EQ(rs.overlay().batches()[0].vertices.size(), 18u);
  rs.RemoveOverlaySource(&ads);
  calls.clear();
  e.RunFrame(1.f / 60);
  EXPECT_EQ(calls, (std::vector<int>{0, 10}));
  // Two sources remain, so 12 vertices. A total of 30 would mean that the previous frame's overlay
  // had not been cleared.
  EXPECT_EQ(rs.overlay().batches()[0].vertices.size(), 12u);
}

TEST(NullRenderer, SceneSettingsResetWhenTheSceneUnloads) {
  Engine e;
  RenderSystem& rs = BootRendered(e, [](Engine&) {});
  e.scenes.Register(1, "Foggy", [&rs](Engine&) {
    rs.settings.fog.enabled = true;
    rs.settings.fog.color = Color::Red();
  });
  e.LoadSceneNow(1);
  EXPECT_TRUE(rs.settings.fog.enabled);
  // Loading scene 0 unloads the foggy one, and that must restore the defaults, or fog would leak
  // into the next scene.
  e.LoadSceneNow(0);
  EXPECT_FALSE(rs.settings.fog.enabled);
  EXPECT_EQ(rs.settings.fog.color, Fog{}.color);
}

TEST(NullRenderer, CullsWhatTheCameraCannotSee) {
  Engine e;
  RenderSystem& rs = BootRendered(e, [](Engine& en) {
    AddMainCamera(en);
    AddBox(en, "Seen", {0, 0, 0});
    AddBox(en, "Hidden", {0, 0, -30});
    auto& glass = AddBox(en, "Glass", {0, 0, 5});
    glass.material().transparent = true;
  });
  e.RunFrame(1.f / 60);
  EXPECT_EQ(rs.lastFrame().cameras, 1);
  // Transparent objects count as instances like opaque ones, so the glass and the seen box make
  // two.
  EXPECT_EQ(rs.lastFrame().instances, 2);
  EXPECT_EQ(rs.lastFrame().culled, 1);
}

// Culling is kept while neither the view nor the renderer moves: each kind of move must undo it.
struct CullMoveCase {
  const char* name;
  // Runs between two frames and may change the camera, the box or the box's parent.
  std::function<void(Camera&, MeshRenderer& box, GameObject& holder)> move;
  bool seenAfter;
};

class CullingFollowsMoves : public ::testing::TestWithParam<CullMoveCase> {};

TEST_P(CullingFollowsMoves, FromOneFrameToTheNext) {
  Engine e;
  Camera* cam = nullptr;
  MeshRenderer* box = nullptr;
  GameObject* holder = nullptr;
  RenderSystem& rs = BootRendered(e, [&](Engine& en) {
    cam = &AddMainCamera(en);
    holder = &en.CreateObject("Holder");
    box = &AddBox(en, "Box", {0, 0, 0}, Color::Red(), holder);
  });
  // This first frame establishes a culling result with the box visible; without it there would be
  // nothing kept for the move to undo.
  e.RunFrame(1.f / 60);
  ASSERT_EQ(rs.lastFrame().instances, 1);
  GetParam().move(*cam, *box, *holder);
  // The first pass checks that the move is noticed, the second that the renewed result is the one
  // kept. With a single box, it counts either as drawn or as culled.
  for (int frame = 0; frame < 2; ++frame) {
    e.RunFrame(1.f / 60);
    EXPECT_EQ(rs.lastFrame().instances, GetParam().seenAfter ? 1 : 0) << "frame " << frame;
    EXPECT_EQ(rs.lastFrame().culled, GetParam().seenAfter ? 0 : 1) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    NullRenderer, CullingFollowsMoves,
    ::testing::Values(CullMoveCase{"NothingMoves", [](Camera&, MeshRenderer&, GameObject&) {}, true},
                      CullMoveCase{"TheBoxMovesAway",
                                   [](Camera&, MeshRenderer& b, GameObject&) {
                                     b.transform().SetPosition({40, 0, 0});
                                   },
                                   false},
                      CullMoveCase{"ItsParentMovesAway",
                                   [](Camera&, MeshRenderer&, GameObject& h) {
                                     // Leaves the box's own local position untouched, so the
                                     // change has to reach it through the parent.
                                     h.transform().SetPosition({0, 40, 0});
                                   },
                                   false},
                      CullMoveCase{"TheCameraTurnsAway",
                                   [](Camera& c, MeshRenderer&, GameObject&) {
                                     c.transform().SetEulerAngles({0, 180, 0});
                                   },
                                   false},
                      CullMoveCase{"TheCameraNarrowsPastIt",
                                   [](Camera& c, MeshRenderer& b, GameObject&) {
                                     // The box ends up 12 units to the camera's side and 10 ahead,
                                     // where a 60 degree view reaches about 5.8 from its axis.
                                     b.transform().SetPosition({4, 0, 0});
                                     c.fieldOfView = 60;
                                     c.transform().SetPosition({-8, 0, -10});
                                   },
                                   false},
                      CullMoveCase{"ItsMeshGrows",
                                   [](Camera&, MeshRenderer& b, GameObject&) {
                                     b.transform().SetPosition({0, 0, -30});  // behind the camera: culled
                                     // Centred on z = -30 with a length of 50, the mesh spans -55
                                     // to -5. Culling with the old unit mesh would wrongly hide
                                     // it.
                                     b.mesh = Mesh::Box({1, 1, 50});          // now reaching in front of it
                                   },
                                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// Headless without frame collection, the scene is still collected for a camera with a target.
struct CollectionCase {
  const char* name;
  bool collect;
  bool targetLive;
  // Expected counts after one frame. Cameras drawing into a target are left out of the first, but
  // what they draw is included in the second.
  int cameras, instances;
};

class HeadlessCollection : public ::testing::TestWithParam<CollectionCase> {};

TEST_P(HeadlessCollection, DrawsWhatSomeoneReads) {
  const CollectionCase& c = GetParam();
  Engine e;
  Camera* shot = nullptr;
  RenderSystem& rs = BootRendered(e, [&](Engine& en) {
    AddMainCamera(en);
    AddBox(en, "Seen", {0, 0, 0});
    GameObject& o = en.CreateObject("ScreenshotCamera");
    // Placed back along z so that the box at the origin is in front of this camera too.
    o.transform().SetPosition({0, 0, -10});
    shot = &o.AddComponent<Camera>();
    shot->backgroundColor = Color::Hex(0x204080);
  });
  rs.collectHeadlessFrames = c.collect;
  auto target = std::make_shared<RenderTarget>(64, 64, 24);
  shot->targetTexture = target;
  // The target stays attached in each case; enabling or disabling the camera decides whether
  // anything is drawn into it.
  shot->SetEnabled(c.targetLive);
  e.RunFrame(1.f / 60);
  EXPECT_EQ(rs.lastFrame().cameras, c.cameras);
  EXPECT_EQ(rs.lastFrame().instances, c.instances);
  // A disabled camera never touches the target, which therefore still reads as black.
  EXPECT_EQ(rs.ReadPixels(*target).GetPixel(10, 10), c.targetLive ? Color::Hex(0x204080) : Color::Black());
}

// When collecting, the one box counts twice, for the main camera and for the target camera, hence
// 1 camera and 2 instances. Without collecting, the main camera is skipped and the target's single
// instance remains; with the target camera disabled as well, both counts are zero.
INSTANTIATE_TEST_SUITE_P(NullRenderer, HeadlessCollection,
                         ::testing::Values(CollectionCase{"Collected", true, true, 1, 2},
                                           CollectionCase{"OnlyTheTarget", false, true, 0, 1},
                                           CollectionCase{"NobodyDraws", false, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
