/*
 * Works out a mesh's object-space box and builds four shapes as vertex and index arrays. Each
 * builder fills positions, normals and uvs in step, so one index addresses all three, and calls
 * RecalculateBounds last, once the positions are complete. Triangles run clockwise seen from the
 * side their normals face. Indices are 16 bits wide, so a shape can address at most 65536
 * vertices.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds = {};
    return;
  }
  // Starting from a vertex instead of a zero box keeps the origin out of the bounds of a mesh that
  // lies away from it.
  bounds.min = bounds.max = positions[0];
  for (const Vec3& p : positions) {
    bounds.min = glm::min(bounds.min, p);
    bounds.max = glm::max(bounds.max, p);
  }
}

std::shared_ptr<Mesh> Mesh::Box(Vec3 size) {
  auto m = std::make_shared<Mesh>();
  const Vec3 h = size * 0.5f;
  // Each face: normal, then two in-plane axes (u to the right, v up as seen from outside).
  struct Face {
    Vec3 n, u, v;
  };
  const Face faces[6] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (towards a default camera)
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
  };
  for (const Face& f : faces) {
    const auto base = static_cast<uint16_t>(m->positions.size());
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Vec2& c : corners) {
      // Each component of the sum is -1 or 1, so scaling by h lands on a corner: size (2, 4, 6)
      // puts the front face's first at (-1, -2, -3).
      m->positions.push_back((f.n + f.u * c.x + f.v * c.y) * h);
      m->normals.push_back(f.n);
      m->uvs.push_back({(c.x + 1) * 0.5f, (1 - c.y) * 0.5f});
    }
    // Clockwise seen from outside (the left-handed convention: z forward).
    for (uint16_t i : {0, 2, 1, 0, 3, 2}) m->indices.push_back(static_cast<uint16_t>(base + i));
  }
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> Mesh::Quad(Vec2 size) {
  auto m = std::make_shared<Mesh>();
  const Vec2 h = size * 0.5f;
  m->positions = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
  m->normals.assign(4, Vec3(0, 0, -1));
  m->uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  m->indices = {0, 2, 1, 0, 3, 2};
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> Mesh::Disc(float radius, int segments) {
  auto m = std::make_shared<Mesh>();
  m->positions.push_back({0, 0, 0});
  m->normals.push_back({0, 0, -1});
  m->uvs.push_back({0.5f, 0.5f});
  // The last rim vertex repeats the first, so the triangles below can use i + 1 without wrapping;
  // segments must be above zero, as it divides the angle.
  for (int i = 0; i <= segments; ++i) {
    const float a = 2 * kPi * i / segments;
    const Vec3 p(std::cos(a) * radius, std::sin(a) * radius, 0);
    m->positions.push_back(p);
    m->normals.push_back({0, 0, -1});
    m->uvs.push_back({0.5f + std::cos(a) * 0.5f, 0.5f - std::sin(a) * 0.5f});
  }
  for (int i = 1; i <= segments; ++i) {
    m->indices.push_back(0);
    m->indices.push_back(static_cast<uint16_t>(i + 1));
    m->indices.push_back(static_cast<uint16_t>(i));
  }
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int rings, int segments) {
  auto m = std::make_shared<Mesh>();
  for (int r = 0; r <= rings; ++r) {
    const float phi = kPi * r / rings;
    // The seam's vertices are doubled because the same position needs u = 0 on one side and u = 1
    // on the other.
    for (int s = 0; s <= segments; ++s) {
      const float th = 2 * kPi * s / segments;
      const Vec3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
      m->positions.push_back(n * radius);
      m->normals.push_back(n);
      m->uvs.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // b lies one ring below a: with 12 segments a row holds 13 vertices, so r = 2, s = 3 gives a
      // = 29 and b = 42.
      const auto a = static_cast<uint16_t>(r * row + s), b = static_cast<uint16_t>(a + row);
      for (uint16_t i : {a, static_cast<uint16_t>(a + 1), b, static_cast<uint16_t>(a + 1),
                         static_cast<uint16_t>(b + 1), b})
        m->indices.push_back(i);
    }
  m->RecalculateBounds();
  return m;
}

}  // namespace engine
