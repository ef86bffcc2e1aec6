// World matrices kept across moves must carry the same bits as the plain product up the chain,
// zero signs included: the traces depend on them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "test_scene.h"

namespace engine {
namespace {

using testing::BootWith;

// Translation times rotation times scale, so a point is scaled first and moved last. Built afresh
// from the local values on each call.
Mat4 PlainLocal(const Transform& t) {
  Mat4 m = glm::translate(Mat4(1.f), t.localPosition());
  m *= glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale());
}

// Recurses to the root and multiplies from there down. The grouping matters: float products are
// not associative, so (A * B) * C and A * (B * C) can differ in their last bits.
Mat4 PlainWorld(const Transform& t) {
  const Transform* p = t.parent();
  return p ? PlainWorld(*p) * PlainLocal(t) : PlainLocal(t);
}

// Bit for bit, except that any NaN matches any NaN: which operand's NaN a product passes on is
// the compiler's choice.
template <class T>
bool SameBits(const T& a, const T& b) {
  // The loop compares whole floats, so a type with a remainder would have its last bytes skipped.
  static_assert(sizeof(T) % sizeof(float) == 0);
  for (size_t k = 0; k < sizeof(T) / sizeof(float); ++k) {
    float x, y;
    std::memcpy(&x, reinterpret_cast<const char*>(&a) + k * sizeof(float), sizeof x);
    std::memcpy(&y, reinterpret_cast<const char*>(&b) + k * sizeof(float), sizeof y);
    // Compares bytes because == would call 0.f and -0.f equal, although they differ in the sign
    // bit.
    if (std::memcmp(&x, &y, sizeof x) != 0 && !(std::isnan(x) && std::isnan(y))) return false;
  }
  return true;
}

// Covers the first three columns, which hold rotation and scale. The fourth is the translation, so
// a pure move leaves this true. Unlike SameBits it makes no exception for NaN.
bool SameLinear(const Mat4& a, const Mat4& b) {
  return std::memcmp(&a, &b, 3 * sizeof(Vec4)) == 0;
}

// Goes column by column, since m[j] is a column in glm: the last four numbers are the translation.
std::string Describe(const Mat4& m) {
  std::string s;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) s += std::to_string(m[j][i]) + (std::signbit(m[j][i]) ? "(-) " : " ");
  return s;
}

enum class Op { LocalPosition, Turn, Scale, WorldPosition, Reparent };

struct Step {
  int node;
  Op op;
  Vec3 value{0.f};  // position, Euler degrees or scale; for Reparent, value.x is the new parent (-1: none)
};

// Keeps, per node, the last matrix and linear version read, and checks each read against the
// plain product: the version must move whenever the rotation and scale columns changed bits.
class Checker {
 public:
  // The size comes from nodes_, not from the parameter, which is already moved from. This needs
  // nodes_ to be declared before seen_, because members are initialised in that order.
  explicit Checker(std::vector<GameObject*> nodes) : nodes_(std::move(nodes)), seen_(nodes_.size()) {}

  void Apply(const Step& s, const std::string& where) {
    Transform& t = nodes_[s.node]->transform();
    switch (s.op) {
      case Op::LocalPosition:
        t.SetLocalPosition(s.value);
        break;
      case Op::Turn:
        t.SetLocalEulerAngles(s.value);
        break;
      case Op::Scale:
        t.SetLocalScale(s.value);
        break;
      case Op::WorldPosition: {
        const Transform* p = t.parent();
        // The target is carried into the parent's space, with w = 1 so that the parent's
        // translation counts. With an unturned parent at (1, 0, 0), a target of (3, 0, 0) gives
        // the local position (2, 0, 0). A root takes the value as it is.
        const Vec3 expected = p ? Vec3(glm::inverse(PlainWorld(*p)) * Vec4(s.value, 1.f)) : s.value;
        t.SetPosition(s.value);
        const Vec3 got = t.localPosition();
        EXPECT_TRUE(SameBits(got, expected)) << where << ": SetPosition of node " << s.node;
        break;
      }
      case Op::Reparent: {
        // The node index travels as a float in value.x, which is exact for such small numbers.
        const int to = static_cast<int>(s.value.x);
        nodes_[s.node]->SetParent(to < 0 ? nullptr : nodes_[to], false);
        break;
      }
    }
  }

  // Reads every node, deepest index first when leafFirst so that a child refreshes its parents.
  void ReadAll(bool leafFirst, const std::string& where) {
    // For six nodes leafFirst reads 5, 4, 3, 2, 1, 0. The subtraction cannot wrap, as k stays
    // below the size.
    for (size_t k = 0; k < nodes_.size(); ++k) Read(leafFirst ? nodes_.size() - 1 - k : k, where);
  }

  void Read(size_t n, const std::string& where) {
    const Transform& t = nodes_[n]->transform();
    const Mat4 got = t.LocalToWorld();
    const Mat4 expected = PlainWorld(t);
    EXPECT_TRUE(SameBits(got, expected))
        << where << ", node " << n << "\n got      " << Describe(got) << "\n expected " << Describe(expected);
    // A zero scale makes the matrix singular and its inverse full of infinities or NaNs; SameBits
    // accepts a NaN on both sides, so such steps can still be compared.
    EXPECT_TRUE(SameBits(t.WorldToLocal(), glm::inverse(expected))) << where << ", inverse of node " << n;
    Seen& s = seen_[n];
    // Read after the matrix, so that the stored version belongs to the stored matrix.
    const uint64_t version = t.linearVersion();
    // Checks one direction only: changed columns need a new version, but a new version without a
    // change is accepted. The first read of a node has nothing to compare with.
    if (s.valid && !SameLinear(s.world, got)) {
      EXPECT_NE(version, s.linearVersion)
          << where << ": node " << n << " turned without a new linear version";
    }
    // Stored on each read, so the next comparison spans all the steps since this one and not just
    // the latest.
    s = {true, got, version};
  }

 private:
  struct Seen {
    bool valid = false;
    Mat4 world{1.f};
    uint64_t linearVersion = 0;
  };
  std::vector<GameObject*> nodes_;
  std::vector<Seen> seen_;
};

struct Local {
  // The order matters because Build looks the parent up among the nodes it has already made.
  int parent;  // index of an earlier node, -1 for a root
  Vec3 position, degrees, scale;
};

struct Case {
  const char* name;
  std::vector<Local> nodes;
  std::vector<Step> steps;
};

// Builds the nodes in one scene and returns them in order.
std::vector<GameObject*> Build(Engine& e, const std::vector<Local>& nodes) {
  // The lambda runs while the engine boots, so its list of made objects is gone afterwards and the
  // nodes are found again by name. Node i is called "N" plus i, which keeps the result in the
  // order that the steps' indices refer to.
  BootWith(e, [&](Engine& en) {
    std::vector<GameObject*> made;
    for (size_t i = 0; i < nodes.size(); ++i) {
      const Local& l = nodes[i];
      GameObject& o = en.CreateObject("N" + std::to_string(i), l.parent < 0 ? nullptr : made[l.parent]);
      o.transform().SetLocalPosition(l.position);
      o.transform().SetLocalEulerAngles(l.degrees);
      o.transform().SetLocalScale(l.scale);
      made.push_back(&o);
    }
  });
  std::vector<GameObject*> out;
  for (size_t i = 0; i < nodes.size(); ++i) out.push_back(e.Find("N" + std::to_string(i)));
  return out;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
// A quarter of this as x scale turns a child's offset of 8 into twice the maximum, which overflows
// to infinity, while an offset of 1 stays finite. One case thus goes into overflow and back by
// moves alone.
constexpr float kMax = std::numeric_limits<float>::max();
constexpr Vec3 kOne{1, 1, 1};

TEST(Transform, KeptWorldMatricesMatchThePlainProductBitForBit) {
  // A step's node and parent numbers index the node list of its own case. The signs on zeros are
  // part of the data, because the comparison is bitwise: writing 0 for -0.f would test something
  // else.
  const std::vector<Case> cases = {
      {"a turned parent moves across zero",
       {{-1, {3, 0, 0}, {0, 0, 90}, kOne},
        {0, {1, -0.f, 0}, {0, 0, 0}, kOne},
        {1, {0, 2, 0}, {0, 180, 0}, {-1, 1, 1}}},
       {{0, Op::LocalPosition, {-0.f, 0, 0}},
        {0, Op::LocalPosition, {0, -0.f, 0}},
        {0, Op::LocalPosition, {-2, 1, -0.f}},
        {0, Op::LocalPosition, {5, -3, 4}},
        {1, Op::LocalPosition, {-1, 0, 0}},
        {1, Op::LocalPosition, {1, 0, -0.f}}}},
      {"turns, scales and mirrors between moves",
       {{-1, {1, 2, 3}, {0, 0, 0}, kOne},
        {0, {0, 0, 0}, {90, 0, 0}, {2, 2, 2}},
        {1, {1, 1, 1}, {0, 0, 0}, kOne}},
       {{0, Op::LocalPosition, {-1, -2, -3}},
        {0, Op::Turn, {0, 90, 0}},
        {0, Op::LocalPosition, {1, -2, 3}},
        {1, Op::Scale, {-1, 1, 1}},
        {0, Op::LocalPosition, {-1, 2, -3}},
        {1, Op::Scale, {0, 1, 1}},
        {0, Op::LocalPosition, {1, 2, 3}},
        {0, Op::Scale, {-0.f, -2, 1}},
        {0, Op::LocalPosition, {-1, 2, 3}},
        {2, Op::Turn, {180, 0, 0}},
        {0, Op::LocalPosition, {1, -2, 3}}}},
      {"a deep chain moved at its root, its middle and its leaf",
       {{-1, {0, 0, 0}, {0, 0, 0}, kOne},
        {0, {1, 0, 0}, {0, 0, 30}, kOne},
        {1, {0, 1, 0}, {90, 0, 0}, {1, -1, 1}},
        {2, {0, 0, 1}, {0, 45, 0}, {0.5f, 0.5f, 0.5f}},
        {3, {-1, 0, 0}, {0, 0, 180}, kOne},
        {4, {0, -0.f, 2}, {0, 0, 0}, {-1, -1, -1}}},
       {{0, Op::LocalPosition, {-4, 0, 0}},
        {0, Op::LocalPosition, {4, -0.f, 0}},
        {2, Op::LocalPosition, {0, -1, 0}},
        {0, Op::LocalPosition, {-4, 2, 1}},
        {5, Op::LocalPosition, {0, 0, -2}},
        {3, Op::WorldPosition, {1, 1, 1}},
        {0, Op::LocalPosition, {0, 0, 0}}}},
      {"reparented between parents of other turns",
       {{-1, {2, 0, 0}, {0, 0, 90}, kOne},
        {-1, {-2, 0, 0}, {0, 90, 0}, {1, 2, 1}},
        {0, {1, 0, 0}, {0, 0, 0}, kOne}},
       {{2, Op::Reparent, {1, 0, 0}},
        {1, Op::LocalPosition, {-3, 0, 0}},
        {0, Op::LocalPosition, {3, 0, 0}},
        {2, Op::Reparent, {0, 0, 0}},
        {0, Op::LocalPosition, {-3, 1, 0}},
        {2, Op::Reparent, {-1, 0, 0}},
        {2, Op::LocalPosition, {-1, 0, 0}},
        {2, Op::Reparent, {1, 0, 0}},
        {1, Op::LocalPosition, {3, -1, 0}}}},
      {"moves to and from infinity and overflow",
       {{-1, {0, 0, 0}, {0, 0, 90}, kOne},
        {0, {1, 1, 0}, {0, 0, 0}, {kMax / 4, 1, 1}},
        {1, {0, 0, 0}, {0, 0, 0}, kOne},
        {2, {0, 1, 0}, {0, 0, 0}, kOne}},
       {{2, Op::LocalPosition, {8, 0, 0}},  // a world translation overflows, the turn does not
        {2, Op::LocalPosition, {-8, 0, 0}},
        {2, Op::LocalPosition, {1, 0, 0}},
        {0, Op::LocalPosition, {kInf, 0, 0}},
        {0, Op::LocalPosition, {-kInf, 0, 0}},
        {0, Op::LocalPosition, {1, 0, 0}},
        {1, Op::LocalPosition, {kMax, -kMax, 0}},
        {0, Op::LocalPosition, {-1, 0, 0}},
        {0, Op::LocalPosition, {kMax, 0, 0}}}},
  };
  for (const Case& c : cases) {
    // The reading order decides whether a child finds its parents already refreshed or has to
    // bring them up to date itself. Each order gets a new engine, so matrices kept by one run
    // cannot help the other.
    for (const bool leafFirst : {false, true}) {
      Engine e;
      Checker check(Build(e, c.nodes));
      const std::string where = std::string(c.name) + (leafFirst ? " (leaves read first)" : "");
      // Fills the checker's last-seen matrices, so that the very first step is already tested for
      // a new version.
      check.ReadAll(leafFirst, where + ", built");
      for (size_t i = 0; i < c.steps.size(); ++i) {
        check.Apply(c.steps[i], where);
        check.ReadAll(leafFirst, where + ", step " + std::to_string(i));
      }
    }
  }
}

TEST(Transform, RandomMovesTurnsAndReparentingsMatchThePlainProduct) {
  // Values rich in zeros of both signs, quarter turns and mirrors, where a kept column could
  // differ from the product in a sign.
  const float places[] = {0.f, -0.f, 1.f, -1.f, 0.5f, -2.25f, 3.f, 1e-40f, -1e30f};
  const float angles[] = {0.f, 90.f, 180.f, -90.f, 30.f, 45.f};
  const float scales[] = {1.f, -1.f, 2.f, 0.f, -0.5f};
  constexpr int kNodes = 6;
  // The fixed seed repeats the same steps on each run. The engine's output is set by the standard,
  // while a library distribution in place of the remainder could give other numbers elsewhere.
  std::mt19937 rng(7);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  const auto vec = [&](const float* from, int n) {
    // Drawn in separate statements, because the order in which function arguments are evaluated is
    // unspecified and could swap the coordinates between compilers.
    const float x = from[pick(n)];
    const float y = from[pick(n)];
    const float z = from[pick(n)];
    return Vec3(x, y, z);
  };
  std::vector<Local> nodes;
  // Parent i - 1 makes a single chain: node 0 gets -1 and is the root, node 5 lies five levels
  // below it.
  for (int i = 0; i < kNodes; ++i) nodes.push_back({i - 1, {0, 0, 0}, {0, 0, 0}, kOne});
  Engine e;
  std::vector<GameObject*> objects = Build(e, nodes);
  Checker check(objects);
  for (int i = 0; i < 3000; ++i) {
    const int node = pick(kNodes);
    // Out of ten kinds, 0 to 4 are local moves, 5 turns, 6 scales, 7 sets a world position, and 8
    // and 9 change the parent.
    const int kind = pick(10);
    Step s{node, Op::LocalPosition, {}};
    if (kind < 5) {
      s.value = vec(places, 9);
    } else if (kind == 5) {
      s.op = Op::Turn;
      s.value = vec(angles, 6);
    } else if (kind == 6) {
      s.op = Op::Scale;
      s.value = vec(scales, 5);
    } else if (kind == 7) {
      s.op = Op::WorldPosition;
      s.value = vec(places, 8);  // no overflow: an inverse of infinities is all NaN
    } else {
      // A new parent that is not the node or below it, or none.
      const int to = pick(kNodes + 1) - 1;
      // Such a parent would close a loop, and PlainWorld would never reach a root. The skipped
      // round also makes no reads.
      if (to == node || (to >= 0 && objects[to]->IsDescendantOf(*objects[node]))) continue;
      s.op = Op::Reparent;
      s.value.x = static_cast<float>(to);
    }
    const std::string where = "random step " + std::to_string(i);
    check.Apply(s, where);
    // Some steps are read only partly, so that changes pile up between reads.
    const int reads = pick(3);
    for (int r = 0; r < reads; ++r) check.Read(static_cast<size_t>(pick(kNodes)), where);
    // Stops at the first bad step, since later steps build on the same state and would repeat the
    // failure many times.
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace engine
