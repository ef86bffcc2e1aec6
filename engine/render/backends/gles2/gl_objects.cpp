/*
 * Makes and caches the OpenGL objects behind meshes, textures and render targets, and builds
 * shader programs. Each engine object carries a slot for its GPU copy; the upload functions take
 * that copy through CopyFor, and refill it only when it is new or its version is out of date.
 * PrepareTarget makes a target's color texture and framebuffer, and AttachDepth adds depth later
 * to the framebuffer that is bound. The functions need the GL context to be current, and they
 * leave the objects they touched bound.
 */
#include "engine/render/backends/gles2/gl_objects.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <vector>

namespace engine::detail::gles2 {

namespace {

// A power of two has a single bit set, so clearing its lowest bit leaves 0: 64 & 63 is 0, while
// 100 & 99 is 96.
bool IsPowerOfTwo(int v) {
  return v > 0 && (v & (v - 1)) == 0;
}

// The object's GPU copy of type R from this backend, or a fresh one in its place.
template <class R>
R& CopyFor(std::shared_ptr<GpuResource>& slot, const OwnerPtr& owner, const void* object, bool& fresh) {
  auto* r = dynamic_cast<R*>(slot.get());
  // A slot can hold another backend's copy, or one made for a different owner or object. Either
  // counts as missing and is replaced, and the caller must then generate the GL names.
  fresh = !(r && r->BelongsTo(owner, object));
  if (fresh) {
    auto made = std::make_shared<R>(owner, object);
    r = made.get();
    slot = std::move(made);
  }
  return *r;
}

// Returns 0 on failure, with the shader deleted and the driver's log in error when the caller gave
// one.
GLuint CompileShader(GLenum type, const char* source, std::string* error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// GL names mean something only while their context lives. Once it is gone they went with it, and
// no GL call may be made.
GlMesh::~GlMesh() {
  if (!ContextAlive()) return;
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteBuffers(1, &indexBuffer);
}

GlTexture::~GlTexture() {
  if (ContextAlive()) glDeleteTextures(1, &texture);
}

GlTarget::~GlTarget() {
  if (!ContextAlive()) return;
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &color);
  glDeleteRenderbuffers(1, &depth);
}

GlMesh* UploadMesh(const OwnerPtr& owner, const Mesh& mesh) {
  bool fresh = false;
  GlMesh& g = CopyFor<GlMesh>(mesh.gpu, owner, &mesh, fresh);
  const size_t n = mesh.positions.size();
  // The counts are compared besides the version, so a mesh that grew or shrank is sent again even
  // under the same version. An edit that keeps the sizes needs a new version to be seen.
  if (!fresh && g.version == mesh.version && g.vertexCount == n &&
      g.indexCount == static_cast<GLsizei>(mesh.indices.size()))
    return &g;
  if (fresh) {
    glGenBuffers(1, &g.vertexBuffer);
    glGenBuffers(1, &g.indexBuffer);
  }
  // Missing normals face the default camera so unlit shapes stay defined; missing uvs are 0.
  std::vector<float> data(n * 8);
  for (size_t i = 0; i < n; ++i) {
    // Eight floats a vertex, interleaved: position at 0, normal at 3, uv at 6. The vertex
    // attribute setup must use the same layout, with a stride of 32 bytes.
    float* v = &data[i * 8];
    const Vec3 p = mesh.positions[i];
    const Vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 0, -1);
    const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0, 0);
    v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nrm.x, v[4] = nrm.y, v[5] = nrm.z, v[6] = uv.x, v[7] = uv.y;
  }
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  // Indices are 16 bits wide, so they can reach vertices 0 to 65535.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  g.version = mesh.version;
  g.vertexCount = n;
  g.indexCount = static_cast<GLsizei>(mesh.indices.size());
  return &g;
}

GlTexture* UploadTexture(const OwnerPtr& owner, const Texture& texture) {
  bool fresh = false;
  GlTexture& g = CopyFor<GlTexture>(texture.gpu, owner, &texture, fresh);
  if (!fresh && g.version == texture.version()) return &g;
  if (fresh) glGenTextures(1, &g.texture);
  glBindTexture(GL_TEXTURE_2D, g.texture);
  const bool pot = IsPowerOfTwo(texture.width()) && IsPowerOfTwo(texture.height());
  const bool repeat = texture.wrap == Texture::Wrap::Repeat;
  // Plain OpenGL ES 2.0 cannot repeat a texture whose sides are not powers of two; sampling it
  // would give black. A repeating 100x64 texture is therefore clamped here and flagged for the
  // shader to wrap, unless the owner reports support.
  g.repeatInShader = repeat && !pot && !owner->npotRepeat;
  const GLint wrap = repeat && !g.repeatInShader ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  const GLint filter = texture.filter == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // No mipmaps are uploaded, so the filter must be one that needs none; GL's default would leave
  // the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // Row 0 (the top) goes first, so texture coordinate v = 0 is the top of the image.
  g.coverage = texture.format() == Texture::Format::Coverage;
  if (!g.coverage) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
  } else {
    // One byte a pixel, a quarter of the RGBA it stands for; the rows not stored yet are clear.
    const size_t size = static_cast<size_t>(texture.width()) * texture.height();
    const std::vector<uint8_t>& stored = texture.pixels();
    std::vector<uint8_t> alpha(size, 0);
    // The upload reads width times height bytes, so a shorter store is padded with zeros and a
    // longer one is cut.
    std::copy_n(stored.begin(), std::min(size, stored.size()), alpha.begin());
    // GL expects rows to start at multiples of 4 bytes by default. A 5 pixel wide coverage row
    // would be read as 8 bytes, skewing the picture and running past the end, so packing is tight
    // here and put back after.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, texture.width(), texture.height(), 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 alpha.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  }
  g.version = texture.version();
  return &g;
}

GlTarget* PrepareTarget(const OwnerPtr& owner, const RenderTarget& target, std::string* error) {
  bool fresh = false;
  GlTarget& g = CopyFor<GlTarget>(target.gpu, owner, &target, fresh);
  // An existing copy is returned without binding its framebuffer; only a fresh one is left bound.
  if (!fresh) return &g;
  g.width = target.width();
  g.height = target.height();
  glGenTextures(1, &g.color);
  glBindTexture(GL_TEXTURE_2D, g.color);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A null pointer reserves storage without filling it, so the contents are undefined until
  // something is drawn or cleared.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &g.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    if (error)
      *error = "render target " + std::to_string(g.width) + "x" + std::to_string(g.height) +
               " incomplete (status " + std::to_string(status) + ")";
    // Dropping the half-made copy makes the next call start afresh instead of finding it in the
    // slot.
    target.gpu.reset();
    return nullptr;
  }
  return &g;
}

// Works on the bound framebuffer, so the caller must have bound g.framebuffer first. A target that
// already has depth, or wants none, returns at once.
bool AttachDepth(const OwnerPtr& owner, const RenderTarget& target, GlTarget& g, std::string* error) {
  if (g.depth != 0 || target.depthBits() <= 0) return true;
  glGenRenderbuffers(1, &g.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
  // 24 bits need both the request and the extension; without the extension a target asking for 24
  // gets 16.
  const GLenum format =
      target.depthBits() >= 24 && owner->depth24 ? GL_DEPTH_COMPONENT24_OES : GL_DEPTH_COMPONENT16;
  glRenderbufferStorage(GL_RENDERBUFFER, format, g.width, g.height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    if (error)
      *error = "depth of render target " + std::to_string(g.width) + "x" + std::to_string(g.height) +
               " incomplete (status " + std::to_string(status) + ")";
    // This lets go of the copy g refers to, so the caller must not use g after a false result.
    target.gpu.reset();
    return false;
  }
  // As the frame's own clear would have left it.
  glDepthMask(GL_TRUE);
  // The clear obeys the depth mask, so the mask has to be on first, and it stays on afterwards.
  glClear(GL_DEPTH_BUFFER_BIT);
  return true;
}

// The index of a name in attributes becomes its location, so vertex setup can use fixed numbers; a
// null entry leaves its number unbound. Returns 0 on failure with nothing left allocated.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const char* const* attributes,
                    int attributeCount, std::string* error) {
  const GLuint vs = CompileShader(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return 0;
  const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  for (int i = 0; i < attributeCount; ++i)
    if (attributes[i]) glBindAttribLocation(p, static_cast<GLuint>(i), attributes[i]);
  // Attribute locations take effect only at linking, so the bindings above must come first.
  glLinkProgram(p);
  // Attached shaders are only marked for deletion and go with the program, so this is right
  // whether the link worked or not.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace engine::detail::gles2
