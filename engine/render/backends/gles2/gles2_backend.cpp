// OpenGL ES 2.0 rendering. Every camera draws into a framebuffer (its target, or the screen
// frame at the render resolution); the frame is then copied, scaled to fit, into the window.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/screen.h"
#include "engine/render/backends/gles2/gl_objects.h"
#include "engine/render/detail/render_backend.h"

namespace engine::detail {

namespace {

using namespace gles2;

// Init fills the locations once the programs have linked. GL gives -1 for a uniform that is not
// active in a program and ignores values set to it.
struct MeshProgram {
  GLuint id = 0;
  GLint mvp, model, normalMatrix, uvTransform, lit, toLight, lightColor, ambient, cameraPos;
  GLint texture, color, repeatInShader, coverage, fogColor, fog;
};

// Used for both the overlay and the blit. The blit sets only id and texture, so its other
// locations must not be used.
struct SimpleProgram {
  GLuint id = 0;
  GLint texture, pixelToClip, repeatInShader, coverage;
};

// Needs a current context: without one GL returns null and every extension counts as absent.
bool HasExtension(const char* name) {
  const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!all) return false;
  const size_t n = std::strlen(name);
  // A hit counts only as a whole word, between spaces or the ends of the list, so a longer name
  // that starts with the same letters is passed over. Testing p == all first avoids reading before
  // the string.
  for (const char* p = std::strstr(all, name); p; p = std::strstr(p + 1, name))
    if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

// Rows of a GL read (bottom first) into a picture (top first).
Picture PictureFromRows(const std::vector<uint8_t>& rgba, int width, int height) {
  // The source has four bytes a pixel and the picture three, so alpha is dropped. With height 4,
  // output row 0 is read from source row 3.
  Picture pic(width, height);
  std::vector<uint8_t>& out = pic.MutablePixels();
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = &rgba[static_cast<size_t>(height - 1 - y) * width * 4];
    uint8_t* dst = &out[static_cast<size_t>(y) * width * 3];
    for (int x = 0; x < width; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
  }
  return pic;
}

// A frame runs BeginFrame, DrawView for each camera, DrawOverlay, then Present or ReadFrame. GL
// state is shared between these, so each draw sets the state it depends on. The GL context must be
// current for all of them, the destructor included.
class Gles2Backend final : public GpuBackend {
 public:
  explicit Gles2Backend(Log& log) : log_(log) {}
  bool Init(std::string* error);
  ~Gles2Backend() override;

  void BeginFrame(int width, int height) override;
  void DrawView(RenderTarget* target, const ViewSetup& view, const std::vector<DrawItem>& opaque,
                const std::vector<DrawItem>& transparent) override;
  void DrawOverlay(const Overlay& overlay, Vec2 displaySize) override;
  void Present(glm::ivec2 drawableSize, Vec2 displaySize) override;
  std::optional<Picture> ReadFrame(int width, int height, std::string* error) override;
  Picture ReadTarget(const RenderTarget& target) override;

 private:
  GlTarget* Bind(const RenderTarget& target);
  void DrawItems(const std::vector<DrawItem>& items);
  void DrawBlit(GLuint texture);
  Picture ReadBound(int width, int height);

  // GPU copies hold this weakly, so it expires with the backend and tells them the context is no
  // longer theirs to use.
  OwnerPtr owner_ = std::make_shared<Owner>();
  MeshProgram mesh_;
  SimpleProgram overlay_, blit_;
  // The stream buffer is refilled for each overlay batch; the quad buffer is filled once in Init.
  GLuint streamBuffer_ = 0, quadBuffer_ = 0;
  // Bound where a material or batch has no texture, so the shaders need no untextured variant.
  Texture white_{1, 1};
  std::unique_ptr<RenderTarget> frame_;
  // At a reduced render size the 3D view is scaled up into this display-sized target and the
  // interface is drawn over it there, so text and icons stay sharp.
  std::unique_ptr<RenderTarget> display_;
  RenderTarget* shown_ = nullptr;  // what Present and ReadFrame show this frame
  Log& log_;
  // Set only when Init has fully succeeded; until then the destructor makes no GL calls.
  bool ready_ = false;
  // Shared by colour and depth failures and never reset, so a target that fails every frame logs
  // one line, not thousands.
  bool warnedTarget_ = false;
};

bool Gles2Backend::Init(std::string* error) {
  if (!glGetString(GL_VERSION)) {
    if (error) *error = "no current GL context";
    return false;
  }
  // Read before anything is uploaded, because the uploads receive these flags through owner_.
  owner_->npotRepeat = HasExtension("GL_OES_texture_npot");
  owner_->depth24 = HasExtension("GL_OES_depth24");
  const char* meshAttributes[] = {"aPosition", "aNormal", "aUv"};
  // The index in each array is the attribute location. The null holds slot 1 (kNormal), which the
  // overlay does not have, so aUv stays at 2 and aColor at 3.
  const char* overlayAttributes[] = {"aPosition", nullptr, "aUv", "aColor"};
  const char* blitAttributes[] = {"aPosition"};
  mesh_.id = BuildProgram(kMeshVertexShader, kMeshFragmentShader, meshAttributes, 3, error);
  // Each program is built only if the one before it linked. The error therefore describes the
  // first failure, and testing blit_.id covers all three.
  overlay_.id =
      mesh_.id ? BuildProgram(kOverlayVertexShader, kOverlayFragmentShader, overlayAttributes, 4, error) : 0;
  blit_.id = overlay_.id ? BuildProgram(kBlitVertexShader, kBlitFragmentShader, blitAttributes, 1, error) : 0;
  if (!blit_.id) return false;
  auto u = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
  mesh_.mvp = u(mesh_.id, "uMvp");
  mesh_.model = u(mesh_.id, "uModel");
  mesh_.normalMatrix = u(mesh_.id, "uNormalMatrix");
  mesh_.uvTransform = u(mesh_.id, "uUvTransform");
  mesh_.lit = u(mesh_.id, "uLit");
  mesh_.toLight = u(mesh_.id, "uToLight");
  mesh_.lightColor = u(mesh_.id, "uLightColor");
  mesh_.ambient = u(mesh_.id, "uAmbient");
  mesh_.cameraPos = u(mesh_.id, "uCameraPos");
  mesh_.texture = u(mesh_.id, "uTexture");
  mesh_.color = u(mesh_.id, "uColor");
  mesh_.repeatInShader = u(mesh_.id, "uRepeatInShader");
  mesh_.coverage = u(mesh_.id, "uCoverage");
  mesh_.fogColor = u(mesh_.id, "uFogColor");
  mesh_.fog = u(mesh_.id, "uFog");
  overlay_.texture = u(overlay_.id, "uTexture");
  overlay_.pixelToClip = u(overlay_.id, "uPixelToClip");
  overlay_.repeatInShader = u(overlay_.id, "uRepeatInShader");
  overlay_.coverage = u(overlay_.id, "uCoverage");
  blit_.texture = u(blit_.id, "uTexture");
  glGenBuffers(1, &streamBuffer_);
  glGenBuffers(1, &quadBuffer_);
  // Two triangles covering clip space, six corners of two floats each, as DrawBlit draws them.
  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  white_.wrap = Texture::Wrap::Clamp;
  ready_ = true;
  return true;
}

// The body runs while owner_ is still alive, so the copies released here can still delete their GL
// objects. Copies held by scene objects outlive owner_ and find it expired.
Gles2Backend::~Gles2Backend() {
  if (!ready_) return;
  // GPU copies this backend made for itself go now; those of scene objects are dropped unused.
  frame_.reset();
  display_.reset();
  white_.gpu.reset();
  glDeleteBuffers(1, &streamBuffer_);
  glDeleteBuffers(1, &quadBuffer_);
  glDeleteProgram(mesh_.id);
  glDeleteProgram(overlay_.id);
  glDeleteProgram(blit_.id);
}

// Makes the target current with a viewport over all of it, since an earlier blit or camera may
// have left another size. On null the previous framebuffer may still be bound, so callers must not
// draw.
GlTarget* Gles2Backend::Bind(const RenderTarget& target) {
  std::string error;
  GlTarget* g = PrepareTarget(owner_, target, &error);
  if (!g) {
    if (!warnedTarget_) log_.Error("GLES2 renderer: " + error);
    warnedTarget_ = true;
    return nullptr;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, g->framebuffer);
  glViewport(0, 0, g->width, g->height);
  return g;
}

void Gles2Backend::BeginFrame(int width, int height) {
  // The frame is kept between frames and remade only when the render size changes. shown_ is then
  // reset, as it may still point at display_ or at the frame just replaced.
  if (!frame_ || frame_->width() != width || frame_->height() != height)
    frame_ = std::make_unique<RenderTarget>(width, height, 24);
  shown_ = frame_.get();
  if (!Bind(*frame_)) return;
  // glClear obeys the depth mask, so depth writes must be on for the depth buffer to be cleared.
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws one camera into its target, or into the screen frame when target is null. Opaque items go
// first and fill the depth buffer, then transparent ones blend over them in the order given.
void Gles2Backend::DrawView(RenderTarget* target, const ViewSetup& view, const std::vector<DrawItem>& opaque,
                            const std::vector<DrawItem>& transparent) {
  RenderTarget* into = target ? target : frame_.get();
  GlTarget* bound = into ? Bind(*into) : nullptr;
  if (!bound) return;
  glDepthMask(GL_TRUE);
  // Any other clear mode keeps what is already there, which lets one camera draw over another's
  // picture.
  if (view.clear == CameraClear::SolidColor) {
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (view.clear == CameraClear::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // The clear has already happened, so an empty view still shows its colour.
  if (opaque.empty() && transparent.empty()) return;
  if (std::string error; !AttachDepth(owner_, *into, *bound, &error)) {
    if (!warnedTarget_) log_.Error("GLES2 renderer: " + error);
    warnedTarget_ = true;
    return;
  }

  const RenderSettings& s = *view.settings;
  glUseProgram(mesh_.id);
  // The setting is the direction the light travels, while the shader wants the way back to it. It
  // must not be zero, or normalizing yields NaN.
  const Vec3 toLight = -glm::normalize(s.light.direction);
  const Vec3 lightColor = Vec3(s.light.color.r, s.light.color.g, s.light.color.b) * s.light.intensity;
  glUniform3f(mesh_.toLight, toLight.x, toLight.y, toLight.z);
  glUniform3f(mesh_.lightColor, lightColor.x, lightColor.y, lightColor.z);
  glUniform3f(mesh_.ambient, s.ambient.r, s.ambient.g, s.ambient.b);
  glUniform3f(mesh_.cameraPos, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
  const float fogSpan = s.fog.end - s.fog.start;
  glUniform3f(mesh_.fogColor, s.fog.color.r, s.fog.color.g, s.fog.color.b);
  // The shader multiplies by the inverse span: start 10 and end 60 give 0.02, so distance 35 is
  // half fogged. A span of 1e-4 or less, or a negative one, uses 1e4 instead, which avoids
  // dividing by zero and makes fog a near step at the start distance.
  glUniform3f(mesh_.fog, s.fog.start, fogSpan > 1e-4f ? 1.f / fogSpan : 1e4f, s.fog.enabled ? 1.f : 0.f);
  glUniform1i(mesh_.texture, 0);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  // Equal depth passes, so a later surface at exactly the same depth is drawn over the earlier
  // one.
  glDepthFunc(GL_LEQUAL);
  // Faces are wound clockwise seen from outside (left-handed world).
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glEnableVertexAttribArray(kPosition);
  glEnableVertexAttribArray(kNormal);
  glEnableVertexAttribArray(kUv);
  glDisableVertexAttribArray(kColor);
  DrawItems(opaque);
  glEnable(GL_BLEND);
  // Alpha has its own factors so an opaque frame stays opaque: source 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent items are still tested against opaque depth but write none, so they do not hide
  // one another.
  glDepthMask(GL_FALSE);
  DrawItems(transparent);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

// Relies on DrawView having chosen the program, texture unit, enabled attributes, and depth and
// blend state. It sets only what differs per item.
void Gles2Backend::DrawItems(const std::vector<DrawItem>& items) {
  // Neighbouring items that share a mesh skip the pointer setup. It is local, so each call sets
  // the pointers anew after other code has changed them.
  GLuint boundBuffer = 0;
  for (const DrawItem& item : items) {
    GlMesh* mesh = UploadMesh(owner_, *item.mesh);
    const Material& mat = *item.material;
    const Texture& tex = mat.mainTexture ? *mat.mainTexture : white_;
    GlTexture* gt = UploadTexture(owner_, tex);
    // A failed upload or an empty mesh costs only this item; the rest are still drawn.
    if (!mesh || !gt || mesh->indexCount == 0) continue;
    // A mirroring transform reverses the winding on screen. Without the switch, culling would
    // remove the outside faces and show the inside.
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    glUniformMatrix4fv(mesh_.mvp, 1, GL_FALSE, glm::value_ptr(*item.mvp));
    glUniformMatrix4fv(mesh_.model, 1, GL_FALSE, glm::value_ptr(*item.model));
    glUniformMatrix3fv(mesh_.normalMatrix, 1, GL_FALSE, glm::value_ptr(*item.normalMatrix));
    const Vec4& uv = item.uvTransform;
    glUniform4f(mesh_.uvTransform, uv.x, uv.y, uv.z, uv.w);
    glUniform1f(mesh_.lit, mat.unlit ? 0.f : 1.f);
    glUniform4f(mesh_.color, item.color.r, item.color.g, item.color.b, item.color.a);
    glUniform1f(mesh_.repeatInShader, gt->repeatInShader ? 1.f : 0.f);
    glUniform1f(mesh_.coverage, gt->coverage ? 1.f : 0.f);
    glBindTexture(GL_TEXTURE_2D, gt->texture);
    // With a buffer bound, the pointers are byte offsets into it: position at 0, normal at 12 and
    // uv at 24 of each 32-byte vertex.
    if (mesh->vertexBuffer != boundBuffer) {
      boundBuffer = mesh->vertexBuffer;
      glBindBuffer(GL_ARRAY_BUFFER, mesh->vertexBuffer);
      glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, kMeshStride, nullptr);
      glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, kMeshStride,
                            reinterpret_cast<const void*>(3 * sizeof(float)));
      glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, kMeshStride,
                            reinterpret_cast<const void*>(6 * sizeof(float)));
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indexBuffer);
    }
    // Indices are 16 bits, so a mesh can address at most 65536 vertices.
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_SHORT, nullptr);
  }
}

void Gles2Backend::DrawOverlay(const Overlay& overlay, Vec2 displaySize) {
  if (!frame_) return;
  const int dw = static_cast<int>(displaySize.x + 0.5f), dh = static_cast<int>(displaySize.y + 0.5f);
  RenderTarget* into = frame_.get();
  // With a 960x540 frame on a 1920x1080 display, the view is scaled up into display_ and the
  // interface drawn there at full size.
  if (dw > 0 && dh > 0 && (frame_->width() != dw || frame_->height() != dh)) {
    if (!display_ || display_->width() != dw || display_->height() != dh)
      display_ = std::make_unique<RenderTarget>(dw, dh, 0);
    auto* g = dynamic_cast<GlTarget*>(frame_->gpu.get());
    // If display_ cannot be made, the interface goes onto the smaller frame instead.
    if (g && Bind(*display_)) {
      DrawBlit(g->color);
      into = display_.get();
    }
  }
  // Set before the early return, so a scaled view is shown even when there is no interface to
  // draw.
  shown_ = into;
  if (overlay.batches().empty() || !Bind(*into)) return;
  static_assert(sizeof(Vertex2D) == 8 * sizeof(float), "overlay vertices are 8 floats");
  glUseProgram(overlay_.id);
  // Uses the display size, not the target's, so the layout is the same when drawing falls back to
  // the smaller frame.
  glUniform2f(overlay_.pixelToClip, 2.f / displaySize.x, 2.f / displaySize.y);
  glUniform1i(overlay_.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
  glEnableVertexAttribArray(kPosition);
  // DrawView leaves normals enabled with a pointer into a mesh buffer; this program does not read
  // them.
  glDisableVertexAttribArray(kNormal);
  glEnableVertexAttribArray(kUv);
  glEnableVertexAttribArray(kColor);
  constexpr GLsizei stride = sizeof(Vertex2D);
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
  // Batches paint in order, later over earlier, as there is no depth test. The pointers set above
  // stay valid because refilling the buffer keeps its name.
  for (const Batch2D& batch : overlay.batches()) {
    if (batch.vertices.empty()) continue;
    GlTexture* gt = UploadTexture(owner_, batch.texture ? *batch.texture : white_);
    if (!gt) continue;
    glBindTexture(GL_TEXTURE_2D, gt->texture);
    glUniform1f(overlay_.repeatInShader, gt->repeatInShader ? 1.f : 0.f);
    glUniform1f(overlay_.coverage, gt->coverage ? 1.f : 0.f);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(Vertex2D)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
  }
  glDisableVertexAttribArray(kColor);
  glDisable(GL_BLEND);
}

// The caller binds the destination and sets the viewport first. All other state is set here, since
// this runs after mesh draws as well as overlays.
void Gles2Backend::DrawBlit(GLuint texture) {
  glUseProgram(blit_.id);
  glUniform1i(blit_.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glEnableVertexAttribArray(kPosition);
  glDisableVertexAttribArray(kNormal);
  glDisableVertexAttribArray(kUv);
  glDisableVertexAttribArray(kColor);
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

// Copies the shown target to the window but does not swap buffers. With no drawable area or no
// frame yet, it only flushes the queued commands.
void Gles2Backend::Present(glm::ivec2 drawableSize, Vec2 displaySize) {
  if (drawableSize.x <= 0 || drawableSize.y <= 0 || !frame_) {
    glFlush();
    return;
  }
  auto* g = dynamic_cast<GlTarget*>((shown_ ? shown_ : frame_.get())->gpu.get());
  if (!g) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableSize.x, drawableSize.y);
  glClearColor(0, 0, 0, 1);
  // glClear ignores the viewport, so this also blackens the bars around the fitted picture.
  glClear(GL_COLOR_BUFFER_BIT);
  const DisplayRect fit = FitDisplay(displaySize.x, displaySize.y, static_cast<float>(drawableSize.x),
                                     static_cast<float>(drawableSize.y));
  // GL viewports count from the bottom; the bars are symmetric, so only the offsets matter.
  glViewport(static_cast<GLint>(fit.x + 0.5f), static_cast<GLint>(fit.y + 0.5f),
             static_cast<GLsizei>(fit.width + 0.5f), static_cast<GLsizei>(fit.height + 0.5f));
  DrawBlit(g->color);
}

// Reads from whichever framebuffer is bound. Rows must be tightly packed, as PictureFromRows steps
// by width * 4 bytes.
Picture Gles2Backend::ReadBound(int width, int height) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return PictureFromRows(rgba, width, height);
}

// Returns what Present would show, interface included, at the requested size. A frame of that size
// is read directly; another is first stretched into a temporary target, which must live until the
// read is done.
std::optional<Picture> Gles2Backend::ReadFrame(int width, int height, std::string* error) {
  RenderTarget* shown = shown_ ? shown_ : frame_.get();
  auto* g = shown ? dynamic_cast<GlTarget*>(shown->gpu.get()) : nullptr;
  if (!g) {
    if (error) *error = "no frame has been drawn yet";
    return std::nullopt;
  }
  if (g->width == width && g->height == height) {
    glBindFramebuffer(GL_FRAMEBUFFER, g->framebuffer);
    return ReadBound(width, height);
  }
  // A reduced render resolution is scaled up to the display first.
  RenderTarget scaled(width, height, 0);
  if (!Bind(scaled)) {
    if (error)
      *error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " framebuffer";
    return std::nullopt;
  }
  DrawBlit(g->color);
  return ReadBound(width, height);
}

Picture Gles2Backend::ReadTarget(const RenderTarget& target) {
  auto* g = dynamic_cast<GlTarget*>(target.gpu.get());
  // A target this backend has not drawn has no pixels to read, so the caller gets a fresh picture
  // of its size.
  if (!g || !g->BelongsTo(owner_, &target)) return Picture(target.width(), target.height());
  glBindFramebuffer(GL_FRAMEBUFFER, g->framebuffer);
  return ReadBound(target.width(), target.height());
}

}  // namespace

// The caller must have a GL context current. On failure the result is null and error holds the
// reason.
std::unique_ptr<GpuBackend> MakeGles2Backend(Log& log, std::string* error) {
  auto backend = std::make_unique<Gles2Backend>(log);
  if (!backend->Init(error)) return nullptr;
  return backend;
}

}  // namespace engine::detail
