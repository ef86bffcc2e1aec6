// GPU copies of meshes, textures and render targets for the GLES2 backend, and its shaders.
// Each copy remembers the backend that made it; once that backend is gone the copy is dropped
// without GL calls (its context took the GL objects with it).
#pragma once

#include <GLES2/gl2.h>

#include <memory>
#include <string>

#include "engine/render/mesh.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"

namespace engine::detail::gles2 {

// The backend's identity and liveness, shared with the GPU copies it makes.
struct Owner {
  bool npotRepeat = false;  // GL_OES_texture_npot: repeat wrap on any texture size
  bool depth24 = false;     // GL_OES_depth24
};
using OwnerPtr = std::shared_ptr<Owner>;

class GlResource : public GpuResource {
 public:
  GlResource(const OwnerPtr& owner, const void* object)
      : owner_(owner), ownerTag_(owner.get()), object_(object) {}
  // Made by this backend for this very object (a copied texture or mesh shares the pointer).
  bool BelongsTo(const OwnerPtr& owner, const void* object) const {
    return ownerTag_ == owner.get() && !owner_.expired() && object_ == object;
  }

 protected:
  bool ContextAlive() const { return !owner_.expired(); }

 private:
  std::weak_ptr<Owner> owner_;
  const void* ownerTag_;
  const void* object_;
};

struct GlMesh final : GlResource {
  using GlResource::GlResource;
  ~GlMesh() override;
  GLuint vertexBuffer = 0, indexBuffer = 0;
  GLsizei indexCount = 0;
  uint64_t version = 0;
  size_t vertexCount = 0;
};

struct GlTexture final : GlResource {
  using GlResource::GlResource;
  ~GlTexture() override;
  GLuint texture = 0;
  uint64_t version = 0;
  bool repeatInShader = false;  // a repeating texture the GPU cannot wrap (no NPOT support)
  bool coverage = false;        // alpha only: the shaders take its colour as white
};

struct GlTarget final : GlResource {
  using GlResource::GlResource;
  ~GlTarget() override;
  GLuint framebuffer = 0, color = 0, depth = 0;
  int width = 0, height = 0;
};

// Interleaved vertex layout of meshes: position, normal, uv.
constexpr GLsizei kMeshStride = 8 * sizeof(float);

// The GPU copy of each object, made or refreshed as needed. Null when GL refuses (logged once).
GlMesh* UploadMesh(const OwnerPtr& owner, const Mesh& mesh);
GlTexture* UploadTexture(const OwnerPtr& owner, const Texture& texture);
// A target's colour first; its depth buffer only once something is drawn with depth, so a frame
// of clears and interface alone never allocates and clears one (cleared when it is made).
GlTarget* PrepareTarget(const OwnerPtr& owner, const RenderTarget& target, std::string* error);
// With the target bound: adds its depth buffer if it wants one and has none; false if GL refuses.
bool AttachDepth(const OwnerPtr& owner, const RenderTarget& target, GlTarget& g, std::string* error);

// Compiles and links a program with the given attribute locations; 0 and the log on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const char* const* attributes,
                    int attributeCount, std::string* error);

// Attribute locations shared by every program.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3 };

// Shader sources (GLSL ES 1.00).
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kOverlayVertexShader;
extern const char* const kOverlayFragmentShader;
extern const char* const kBlitVertexShader;
extern const char* const kBlitFragmentShader;

}  // namespace engine::detail::gles2
