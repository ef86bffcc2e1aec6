// The GPU renderer on SDL's offscreen driver (Mesa's software renderer). Each test skips itself
// when no GLES 2.0 context can be made here.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/platform/sdl_platform.h"
#include "render_test_scene.h"

namespace engine {
namespace {

using testing::AddBox;
using testing::AddMainCamera;

constexpr float kColorTolerance = 0.02f;

void ExpectColor(const Picture& pic, int x, int y, Color want, float tolerance = kColorTolerance) {
  const Color got = pic.GetPixel(x, y);
  EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
}

MeshRenderer& AddUnlitBox(Engine& e, const std::string& name, Vec3 position, Color color) {
  MeshRenderer& r = AddBox(e, name, position, color);
  r.material().unlit = true;
  return r;
}

// A unit square facing the default camera.
MeshRenderer& AddUnlitQuad(Engine& e, const std::string& name, Vec3 position, Color color) {
  MeshRenderer& r = AddUnlitBox(e, name, position, color);
  r.mesh = Mesh::Quad();
  return r;
}

class Gles2Render : public ::testing::Test {
 protected:
  // Boots scene 0 on a display of the given size with the GPU renderer; false when skipped.
  bool Boot(std::function<void(Engine&)> build, int displayW = 1080, int displayH = 1920) {
    engine_ = std::make_unique<Engine>(
        EngineConfig{.seed = 1, .displayWidth = displayW, .displayHeight = displayH});
    std::string error;
    auto platform = SdlPlatform::Create(*engine_, {.offscreen = true}, &error);
    if (!platform) {
      skipReason_ = "no GLES 2.0 context here: " + error;
      return false;
    }
    auto surface = platform->surface();
    engine_->AddSystem(std::move(platform));
    rs_ = &testing::BootRendered(*engine_, std::move(build), RenderBackend::Gles2, surface);
    if (rs_->backend() != RenderBackend::Gles2) {
      skipReason_ = "the GLES2 renderer did not start";
      return false;
    }
    return true;
  }
  Picture Frame() {
    engine_->RunFrame(1.f / 60);
    std::string error;
    std::optional<Picture> pic = rs_->ReadFrame(&error);
    EXPECT_TRUE(pic) << error;
    return pic ? *pic : Picture(1, 1);
  }
  Engine& e() { return *engine_; }

  std::unique_ptr<Engine> engine_;
  RenderSystem* rs_ = nullptr;
  std::string skipReason_;
};

#define BOOT_OR_SKIP(...) \
  if (!Boot(__VA_ARGS__)) GTEST_SKIP() << skipReason_

TEST_F(Gles2Render, RedBoxOnBlue) {
  BOOT_OR_SKIP([](Engine& en) {
    AddMainCamera(en, {0, 0, -5}).backgroundColor = Color{0, 0, 1, 1};
    AddUnlitBox(en, "Box", {0, 0, 0}, Color::Red());
  });
  const Picture pic = Frame();
  ASSERT_EQ(pic.width(), 1080);
  ASSERT_EQ(pic.height(), 1920);
  ExpectColor(pic, 540, 960, Color::Red());
  ExpectColor(pic, 5, 5, Color{0, 0, 1, 1});
  ExpectColor(pic, 1075, 1915, Color{0, 0, 1, 1});
}

// Where a colour shows in a picture: its pixel count and the box around it.
struct Extent {
  int count = 0, minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  float CentreX() const { return (minX + maxX) * 0.5f; }
  float CentreY() const { return (minY + maxY) * 0.5f; }
};

Extent Find(const Picture& pic, Color c) {
  Extent ex;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      const Color p = pic.GetPixel(x, y);
      if (std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) > 0.06f) continue;
      ++ex.count;
      ex.minX = std::min(ex.minX, x), ex.maxX = std::max(ex.maxX, x);
      ex.minY = std::min(ex.minY, y), ex.maxY = std::max(ex.maxY, y);
    }
  return ex;
}

class Gles2Displays : public Gles2Render, public ::testing::WithParamInterface<std::pair<int, int>> {};

// A lit scene with fog: red above the centre, green to the right, a lit box near and one deep in
// the fog. Saved as PNG next to the tests for a look.
TEST_P(Gles2Displays, LitFoggySceneIsUprightAndUnstretched) {
  const auto [w, h] = GetParam();
  const Color sky = Color::Hex(0x9FD4F0);
  BOOT_OR_SKIP(
      [&](Engine& en) {
        RenderSystem& rs = *en.GetSystem<RenderSystem>();
        rs.settings.fog = Fog{.enabled = true, .color = sky, .start = 15, .end = 60};
        AddMainCamera(en, {0, 0, -10}).backgroundColor = sky;
        AddUnlitQuad(en, "Up", {0, 2.5f, 0}, Color::Red());
        AddUnlitQuad(en, "Right", {2, 0, 0}, Color{0, 1, 0, 1});
        AddBox(en, "Near", {0, -2.5f, 0}, Color::White()).transform().SetEulerAngles({0, 30, 0});
        AddBox(en, "Far", {4, 6, 80}, Color::Hex(0x402060)).transform().SetLocalScale({6, 6, 6});
        AddUnlitBox(en, "Misty", {-4, 0, 26}, Color::Black());
      },
      w, h);
  const Picture pic = Frame();
  const std::string folder = std::string(MOXEL_BINARY_DIR) + "/render_check";
  std::filesystem::create_directories(folder);
  pic.WritePng(folder + "/lit_fog_" + std::to_string(w) + "x" + std::to_string(h) + ".png");

  const Extent red = Find(pic, Color::Red());
  const Extent green = Find(pic, Color{0, 1, 0, 1});
  ASSERT_GT(red.count, 100);
  ASSERT_GT(green.count, 100);
  EXPECT_LT(red.CentreY(), h / 2.f);  // world up is the top of the picture
  EXPECT_NEAR(red.CentreX(), w / 2.f, 2.f);
  EXPECT_GT(green.CentreX(), w / 2.f);  // world right is the right of the picture
  EXPECT_NEAR(green.CentreY(), h / 2.f, 2.f);
  // A square seen straight on stays square whatever the display's shape.
  EXPECT_NEAR(red.maxX - red.minX, red.maxY - red.minY, 2.f);
  // Its size follows the field of view: one unit at distance 10.
  const float expected = h / (2 * std::tan(30 * kDeg2Rad) * 10.f);
  EXPECT_NEAR(red.maxY - red.minY + 1, expected, 3.f);
  // Fog: the far box is lost in the sky; the black one halfway in fog is sky times the fog share.
  const Camera& cam = *rs_->MainCamera();
  const Vec3 far = cam.WorldToScreenPoint({4, 6, 77});
  ExpectColor(pic, static_cast<int>(far.x), static_cast<int>(far.y), sky, 0.03f);
  const Vec3 mid = cam.WorldToScreenPoint({-4, 0, 25.5f});
  const float share = (glm::length(Vec3(-4, 0, 35.5f)) - 15) / 45;
  ExpectColor(pic, static_cast<int>(mid.x), static_cast<int>(mid.y),
              Color{sky.r * share, sky.g * share, sky.b * share, 1}, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Displays, Gles2Displays,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1440, 2960},
                                           std::pair{720, 1280}));

TEST_F(Gles2Render, LightingFollowsTheLightDirection) {
  MeshRenderer* box = nullptr;
  BOOT_OR_SKIP([&](Engine& en) {
    RenderSystem& rs = *en.GetSystem<RenderSystem>();
    rs.settings.light = DirectionalLight{.direction = {0, 0, 1}, .color = Color::White(), .intensity = 1};
    rs.settings.ambient = Color{0.2f, 0.2f, 0.2f, 1};
    AddMainCamera(en, {0, 0, -5});
    box = &AddBox(en, "Box", {0, 0, 0}, Color{0.5f, 0.5f, 0.5f, 1});
  });
  // The front face looks straight at the light: 0.5 * (0.2 + 1).
  ExpectColor(Frame(), 540, 960, Color{0.6f, 0.6f, 0.6f, 1});
  // Light from behind: only the ambient part.
  rs_->settings.light.direction = {0, 0, -1};
  ExpectColor(Frame(), 540, 960, Color{0.1f, 0.1f, 0.1f, 1});
  box->material().unlit = true;
  ExpectColor(Frame(), 540, 960, Color{0.5f, 0.5f, 0.5f, 1});
}

TEST_F(Gles2Render, RenderTargetPictureIsUpright) {
  Camera* shot = nullptr;
  BOOT_OR_SKIP([&](Engine& en) {
    AddMainCamera(en, {0, 0, -5});
    shot = &en.CreateObject("ScreenshotCamera").AddComponent<Camera>();
    shot->transform().SetPosition({0, 0, -8});
    shot->backgroundColor = Color{0, 0, 1, 1};
    AddUnlitBox(en, "Up", {0, 2, 0}, Color::Red());
  });
  auto target = std::make_shared<RenderTarget>(512, 512, 24);
  shot->targetTexture = target;
  shot->Render();
  shot->targetTexture = nullptr;
  const Picture pic = rs_->ReadPixels(*target);
  ASSERT_EQ(pic.width(), 512);
  const Extent red = Find(pic, Color::Red());
  ASSERT_GT(red.count, 100);
  EXPECT_LT(red.CentreY(), 256);
  EXPECT_NEAR(red.CentreX(), 256, 2);
  ExpectColor(pic, 256, 500, Color{0, 0, 1, 1});
  // The picture becomes a texture for the results screen.
  TexturePtr tex = pic.ToTexture();
  EXPECT_EQ(tex->GetPixel(static_cast<int>(red.CentreX()), static_cast<int>(red.CentreY())), Color::Red());
}

TEST_F(Gles2Render, TransparentDrawsOverOpaqueWithAlpha) {
  BOOT_OR_SKIP([](Engine& en) {
    AddMainCamera(en, {0, 0, -5}).backgroundColor = Color::Black();
    // Added first but drawn last: in front of the red box, half transparent white.
    MeshRenderer& glass = AddUnlitBox(en, "Glass", {0, 0, -1.5f}, Color{1, 1, 1, 0.5f});
    glass.material().transparent = true;
    glass.transform().SetLocalScale({0.5f, 0.5f, 0.1f});
    AddUnlitBox(en, "Box", {0, 0, 0}, Color::Red());
  });
  const Picture pic = Frame();
  ExpectColor(pic, 540, 960, Color{1, 0.5f, 0.5f, 1}, 0.03f);
  ExpectColor(pic, 540, 960 + 150, Color::Red());
}

// Half-transparent panes blend far to near whatever order they were added in, ties in the order
// added: each blend halves what lies behind, so any other order gives another colour.
TEST_F(Gles2Render, TransparentPanesBlendFarToNearTiesInOrderAdded) {
  BOOT_OR_SKIP([](Engine& en) {
    AddMainCamera(en, {0, 0, -5}).backgroundColor = Color::Black();
    const struct {
      const char* name;
      float z;
      Color color;
    } panes[] = {{"Middle", 0, Color{0, 1, 0, 0.5f}},
                 {"Near", -1, Color{1, 0, 0, 0.5f}},
                 {"Far", 1, Color{0, 0, 1, 0.5f}},
                 {"Tie", -1, Color{0, 0, 1, 0.5f}}};
    for (const auto& p : panes) {
      MeshRenderer& pane = AddUnlitBox(en, p.name, {0, 0, p.z}, p.color);
      pane.material().transparent = true;
      pane.transform().SetLocalScale({1, 1, 0.01f});
    }
  });
  // Far blue, middle green, then the two near panes as added: red, then the tie's blue.
  ExpectColor(Frame(), 540, 960, Color{0.25f, 0.125f, 0.5f + 0.0625f, 1}, 0.03f);
}

// The frame's depth buffer is only made once something draws with depth: frames of clears alone
// before it must leave no trace, and the boxes that come later still hide each other.
TEST_F(Gles2Render, DepthWorksForWhatAppearsAfterFramesWithNothingToDraw) {
  BOOT_OR_SKIP([](Engine& en) {
    AddMainCamera(en, {0, 0, -5}).backgroundColor = Color{0, 0, 1, 1};
    // The near box comes first, so whichever is drawn last, only depth keeps it in front.
    AddUnlitBox(en, "Near", {0, 0, -1}, Color{0, 1, 0, 1}).gameObject().SetActive(false);
    MeshRenderer& far = AddUnlitBox(en, "Far", {0, 0, 1}, Color::Red());
    far.transform().SetLocalScale({3, 3, 1});
    far.gameObject().SetActive(false);
  });
  for (int i = 0; i < 3; ++i) ExpectColor(Frame(), 540, 960, Color{0, 0, 1, 1});
  e().Find("Near")->SetActive(true);
  e().Find("Far")->SetActive(true);
  for (int i = 0; i < 2; ++i) {
    const Picture pic = Frame();
    ExpectColor(pic, 540, 960, Color{0, 1, 0, 1});
    ExpectColor(pic, 540, 960 + 300, Color::Red());
    ExpectColor(pic, 5, 5, Color{0, 0, 1, 1});
  }
}

// Paints a square in the top-left corner of the display.
class CornerSquare : public OverlaySource {
 public:
  void FillOverlay(Overlay& o) override { o.AddQuad({0, 0}, {100, 100}, Color{1, 1, 1, alpha}); }
  float alpha = 1;
};

TEST_F(Gles2Render, OverlayDrawsInDisplayPixelsOverTheView) {
  BOOT_OR_SKIP([](Engine& en) { AddMainCamera(en).backgroundColor = Color::Black(); });
  CornerSquare square;
  rs_->AddOverlaySource(&square);
  Picture pic = Frame();
  ExpectColor(pic, 50, 50, Color::White());
  ExpectColor(pic, 150, 50, Color::Black());
  ExpectColor(pic, 50, 150, Color::Black());
  square.alpha = 0.5f;
  pic = Frame();
  ExpectColor(pic, 50, 50, Color{0.5f, 0.5f, 0.5f, 1}, 0.03f);
  rs_->RemoveOverlaySource(&square);
}

// A glyph atlas page (one byte a pixel, only its top rows stored) drawn in a colour: covered
// texels take the colour, the rest and the rows not stored yet stay clear. Its width is no
// multiple of four, so its rows must reach the GPU unpadded.
class CoveragePatch : public OverlaySource {
 public:
  CoveragePatch() : page(30, 30, Texture::Format::Coverage) {
    page.filter = Texture::Filter::Nearest;
    std::vector<uint8_t>& rows = page.MutableCoverage(15);
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 15; ++x) rows[static_cast<size_t>(y) * 30 + x] = 255;
  }
  void FillOverlay(Overlay& o) override { o.AddQuad({0, 0}, {300, 300}, Color::Red(), &page); }
  Texture page;
};

TEST_F(Gles2Render, CoverageTexturesDrawInTheirColourWhereTheyCover) {
  BOOT_OR_SKIP([](Engine& en) { AddMainCamera(en).backgroundColor = Color::Black(); });
  CoveragePatch patch;
  rs_->AddOverlaySource(&patch);
  const Picture pic = Frame();
  ExpectColor(pic, 75, 75, Color::Red());
  ExpectColor(pic, 145, 145, Color::Red());  // the last covered texel of the last stored row
  ExpectColor(pic, 225, 75, Color::Black());
  ExpectColor(pic, 75, 225, Color::Black());  // rows not stored
  ExpectColor(pic, 225, 225, Color::Black());
  rs_->RemoveOverlaySource(&patch);
}

TEST_F(Gles2Render, PerformanceResolutionIsScaledUpToTheDisplay) {
  BOOT_OR_SKIP([](Engine& en) {
    AddMainCamera(en, {0, 0, -5}).backgroundColor = Color{0, 0, 1, 1};
    AddUnlitBox(en, "Box", {0, 0, 0}, Color::Red());
  });
  const Extent full = Find(Frame(), Color::Red());
  e().screen.SetResolution(540, 960, true);
  const Picture pic = Frame();
  ASSERT_EQ(pic.width(), 1080);
  ASSERT_EQ(pic.height(), 1920);
  const Extent reduced = Find(pic, Color::Red());
  EXPECT_NEAR(reduced.maxX - reduced.minX, full.maxX - full.minX, 4);
  EXPECT_NEAR(reduced.CentreY(), full.CentreY(), 2);
}

TEST_F(Gles2Render, TextureOffsetAndScaleShiftAndRepeat) {
  MeshRenderer* quad = nullptr;
  BOOT_OR_SKIP([&](Engine& en) {
    AddMainCamera(en, {0, 0, -5}).backgroundColor = Color::Black();
    auto tex = std::make_shared<Texture>(2, 1);
    tex->SetPixel(0, 0, Color::Red());
    tex->SetPixel(1, 0, Color{0, 1, 0, 1});
    tex->filter = Texture::Filter::Nearest;
    auto mat = std::make_shared<Material>();
    mat->mainTexture = tex;
    mat->unlit = true;
    quad = &en.CreateObject("Quad").AddComponent<MeshRenderer>(Mesh::Quad({2, 2}), mat);
  });
  // The quad spans x 540 +- 2 / (2 tan 30 * 5) * 1920 = 540 +- 333 pixels.
  const int left = 540 - 170, right = 540 + 170;
  Picture pic = Frame();
  ExpectColor(pic, left, 960, Color::Red());
  ExpectColor(pic, right, 960, Color{0, 1, 0, 1});
  quad->material().SetTextureOffset("_MainTex", {0.5f, 0});
  pic = Frame();
  ExpectColor(pic, left, 960, Color{0, 1, 0, 1});
  ExpectColor(pic, right, 960, Color::Red());
  quad->material().SetTextureOffset("_MainTex", {0, 0});
  quad->material().mainTextureScale = {2, 1};  // repeats: red green red green
  pic = Frame();
  ExpectColor(pic, 540 - 250, 960, Color::Red());
  ExpectColor(pic, 540 - 85, 960, Color{0, 1, 0, 1});
  ExpectColor(pic, 540 + 85, 960, Color::Red());
  ExpectColor(pic, 540 + 250, 960, Color{0, 1, 0, 1});
}

TEST_F(Gles2Render, MirroredObjectsStayVisible) {
  MeshRenderer* quad = nullptr;
  BOOT_OR_SKIP([&](Engine& en) {
    AddMainCamera(en, {0, 0, -5}).backgroundColor = Color::Black();
    auto mat = std::make_shared<Material>();
    mat->unlit = true;
    mat->color = Color::Red();
    quad = &en.CreateObject("Quad").AddComponent<MeshRenderer>(Mesh::Quad({2, 2}), mat);
  });
  ExpectColor(Frame(), 540, 960, Color::Red());
  quad->transform().SetLocalScale({-1, 1, 1});
  ExpectColor(Frame(), 540, 960, Color::Red());
  // Turned away, the single-sided quad is not drawn.
  quad->transform().SetLocalScale({1, 1, 1});
  quad->transform().SetEulerAngles({0, 180, 0});
  ExpectColor(Frame(), 540, 960, Color::Black());
}

// Each item's matrices are kept while neither it nor the view moves: whatever moves, the box must
// show where it now is.
struct DrawMoveCase {
  const char* name;
  std::function<void(Camera&, MeshRenderer& box, GameObject& holder)> move;
  int side;  // where the box shows afterwards: -1 left of the centre, 0 at it, 1 right of it
};

class Gles2Moves : public Gles2Render, public ::testing::WithParamInterface<DrawMoveCase> {};

TEST_P(Gles2Moves, TheBoxShowsWhereItNowIs) {
  Camera* cam = nullptr;
  MeshRenderer* box = nullptr;
  GameObject* holder = nullptr;
  BOOT_OR_SKIP([&](Engine& en) {
    cam = &AddMainCamera(en, {0, 0, -5});
    cam->backgroundColor = Color::Black();
    holder = &en.CreateObject("Holder");
    box = &AddUnlitBox(en, "Box", {0, 0, 0}, Color::Red());
    box->gameObject().SetParent(holder);
  });
  ExpectColor(Frame(), 540, 960, Color::Red());
  GetParam().move(*cam, *box, *holder);
  for (int frame = 0; frame < 2; ++frame) {
    const Extent red = Find(Frame(), Color::Red());
    ASSERT_GT(red.count, 0) << "frame " << frame;
    const float x = red.CentreX();
    if (GetParam().side < 0) {
      EXPECT_LT(x, 400) << "frame " << frame;
    }
    if (GetParam().side == 0) {
      EXPECT_NEAR(x, 540, 4) << "frame " << frame;
    }
    if (GetParam().side > 0) {
      EXPECT_GT(x, 680) << "frame " << frame;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Gles2Moves,
    ::testing::Values(DrawMoveCase{"NothingMoves", [](Camera&, MeshRenderer&, GameObject&) {}, 0},
                      DrawMoveCase{"TheBoxMoves",
                                   [](Camera&, MeshRenderer& b, GameObject&) {
                                     b.transform().SetPosition({1.2f, 0, 0});
                                   },
                                   1},
                      DrawMoveCase{"ItsParentMoves",
                                   [](Camera&, MeshRenderer&, GameObject& h) {
                                     h.transform().SetPosition({1.2f, 0, 0});
                                   },
                                   1},
                      DrawMoveCase{"TheCameraMoves",
                                   [](Camera& c, MeshRenderer&, GameObject&) {
                                     c.transform().SetPosition({1.2f, 0, -5});
                                   },
                                   -1},
                      DrawMoveCase{"TheCameraZooms",
                                   [](Camera& c, MeshRenderer&, GameObject&) { c.fieldOfView = 20; }, 0},
                      DrawMoveCase{"BothMoveAlike",
                                   [](Camera& c, MeshRenderer& b, GameObject&) {
                                     c.transform().SetPosition({1.2f, 0, -5});
                                     b.transform().SetPosition({1.2f, 0, 0});
                                   },
                                   0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gles2Render, ScreenshotWritesTheDisplaySizedFrame) {
  BOOT_OR_SKIP(
      [](Engine& en) {
        AddMainCamera(en, {0, 0, -5});
        AddUnlitBox(en, "Box", {0, 0, 0}, Color::Red());
      },
      720, 1280);
  e().screen.SetResolution(360, 640, true);
  e().RunFrame(1.f / 60);
  const std::string path = (std::filesystem::temp_directory_path() / "moxel_gles2_shot.png").string();
  std::string error;
  ASSERT_TRUE(rs_->Screenshot(path, &error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  std::filesystem::remove(path);
}

TEST_F(Gles2Render, GpuCopiesGoWithTheirObjects) {
  BOOT_OR_SKIP([](Engine& en) {
    AddMainCamera(en, {0, 0, -5});
    AddUnlitBox(en, "Box", {0, 0, 0}, Color::Red());
  });
  Frame();
  MeshRenderer* box = e().Find("Box")->GetComponent<MeshRenderer>();
  std::weak_ptr<detail::GpuResource> meshCopy = box->mesh->gpu;
  ASSERT_FALSE(meshCopy.expired());
  e().Destroy(*e().Find("Box"));
  Frame();
  EXPECT_TRUE(meshCopy.expired());
}

// Kept normal matrices, windings and mvp columns: lit boxes moved, turned and mirrored on the
// way look as boxes placed there at once.
TEST_F(Gles2Render, MovedTurnedAndMirroredBoxesLookAsIfPlacedThereAtOnce) {
  struct Placement {
    Vec3 position, degrees, boxScale;
  };
  const auto build = [](Placement p) {
    return [p](Engine& en) {
      AddMainCamera(en, {0, 0, -6}).backgroundColor = Color::Black();
      GameObject& parent = en.CreateObject("Parent");
      parent.transform().SetLocalPosition(p.position);
      parent.transform().SetLocalEulerAngles(p.degrees);
      Transform& near = AddBox(en, "Near", {}, Color::Red(), &parent).transform();
      near.SetLocalPosition({0.8f, 0, 0});
      near.SetLocalScale(p.boxScale);
      Transform& far = AddBox(en, "Far", {}, Color::Grey(), &parent).transform();
      far.SetLocalPosition({-0.8f, 0.5f, 1});
      far.SetLocalEulerAngles({30, 40, 0});
    };
  };
  const Placement last{{0.3f, -0.2f, 0}, {0, 35, 20}, {-1, 1.5f, 1}};
  BOOT_OR_SKIP(build(last), 216, 384);
  const Picture direct = Frame();
  engine_.reset();
  BOOT_OR_SKIP(build({{1, 1, 0}, {0, 35, 20}, {1, 1, 1}}), 216, 384);
  Frame();
  Transform& parent = e().Find("Parent")->transform();
  Transform& near = e().Find("Near")->transform();
  const std::vector<std::function<void()>> steps = {
      [&] { parent.SetLocalPosition({-1, 0.5f, 0}); },   [&] { near.SetLocalScale(last.boxScale); },
      [&] { parent.SetLocalPosition({0.5f, -0.f, 0}); }, [&] { parent.SetLocalEulerAngles({0, 0, 0}); },
      [&] { parent.SetLocalPosition({-0.5f, 0, 0}); },   [&] { parent.SetLocalEulerAngles(last.degrees); },
      [&] { parent.SetLocalPosition(last.position); },
  };
  for (const auto& step : steps) {
    step();
    Frame();
  }
  const Picture moved = Frame();
  ASSERT_EQ(moved.pixels().size(), direct.pixels().size());
  EXPECT_GT(Find(direct, Color::Black()).count, 0);
  EXPECT_TRUE(moved.pixels() == direct.pixels());
}

// Kept mvp columns under a camera that only glides: standing, moving and mirrored boxes seen
// after glides, a turn and more glides look as from a camera placed there at once.
TEST_F(Gles2Render, BoxesLookAsIfTheCameraWerePlacedThereAtOnceAfterItGlidesAndTurns) {
  const auto build = [](Vec3 cameraPosition, Vec3 cameraDegrees) {
    return [=](Engine& en) {
      Camera& cam = AddMainCamera(en, cameraPosition);
      cam.backgroundColor = Color::Black();
      cam.transform().SetEulerAngles(cameraDegrees);
      AddBox(en, "Still", {0.6f, 0, 0}, Color::Red());
      Transform& turned = AddBox(en, "Turned", {-0.7f, 0.4f, 1}, Color::Grey()).transform();
      turned.SetLocalEulerAngles({30, 40, 0});
      turned.SetLocalScale({-1, 1.5f, 1});
      AddBox(en, "Mover", {0, -1, 0.5f}, Color{0, 1, 0, 1});
    };
  };
  const Vec3 lastPosition{0.4f, 0.3f, -6}, lastDegrees{0, 8, 0};
  BOOT_OR_SKIP(build(lastPosition, lastDegrees), 216, 384);
  e().Find("Mover")->transform().SetPosition({0.2f, -0.8f, 0.5f});
  const Picture direct = Frame();
  engine_.reset();
  BOOT_OR_SKIP(build({-1, 0, -6}, {0, 0, 0}), 216, 384);
  Frame();
  Transform& camera = e().Find("Main Camera")->transform();
  Transform& mover = e().Find("Mover")->transform();
  const std::vector<std::function<void()>> steps = {
      [&] {
        camera.SetPosition({-0.5f, 0.1f, -6});
      },
      [&] {
        camera.SetPosition({0, 0.2f, -6});
        mover.SetPosition({0.2f, -0.8f, 0.5f});
      },
      [&] { camera.SetEulerAngles(lastDegrees); },
      [&] {
        camera.SetPosition({0.2f, 0.3f, -6});
      },
      [&] { camera.SetPosition(lastPosition); },
  };
  for (const auto& step : steps) {
    step();
    Frame();
  }
  const Picture glided = Frame();
  ASSERT_EQ(glided.pixels().size(), direct.pixels().size());
  EXPECT_GT(Find(direct, Color::Black()).count, 0);
  EXPECT_TRUE(glided.pixels() == direct.pixels());
}

}  // namespace
}  // namespace engine

// The GL driver's own start-up allocations are reported as leaks of an unloaded module.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
