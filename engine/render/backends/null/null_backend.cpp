// Headless rendering: no pixels, except that a camera rendering into a target leaves its clear
// colour there, so captures still produce a picture of the right size.
#include "engine/render/detail/render_backend.h"

namespace engine::detail {

namespace {

class NullBackend final : public GpuBackend {
 public:
  void BeginFrame(int, int) override {}
  void DrawView(RenderTarget* target, const ViewSetup& view, const std::vector<DrawItem>&,
                const std::vector<DrawItem>&) override {
    if (!target) return;
    const bool sized =
        target->cpuImage.width() == target->width() && target->cpuImage.height() == target->height();
    if (view.clear == CameraClear::SolidColor) {
      Color c = view.clearColor;
      c.a = 1.f;
      target->cpuImage = Picture(target->width(), target->height(), c);
    } else if (!sized) {
      target->cpuImage = Picture(target->width(), target->height());
    }
  }
  void DrawOverlay(const Overlay&, Vec2) override {}
  void Present(glm::ivec2, Vec2) override {}
  std::optional<Picture> ReadFrame(int, int, std::string* error) override {
    if (error)
      *error = "no renderer in this run: headless frames have no pixels (the offscreen renderer has)";
    return std::nullopt;
  }
  Picture ReadTarget(const RenderTarget& target) override {
    if (target.cpuImage.width() == target.width() && target.cpuImage.height() == target.height())
      return target.cpuImage;
    return Picture(target.width(), target.height());
  }
};

}  // namespace

std::unique_ptr<GpuBackend> MakeNullBackend() {
  return std::make_unique<NullBackend>();
}

}  // namespace engine::detail
