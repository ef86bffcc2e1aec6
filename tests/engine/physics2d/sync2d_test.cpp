/*
 * Checks that the cached way of syncing transforms with the 2D physics gives exactly the results
 * of the plain way. The same yard is run twice with the same disturbance, once for each setting of
 * cacheSyncs, and a text snapshot is taken after every frame and compared frame by frame. Floats
 * are written in hexadecimal, so a difference in the last bit already fails. A further run without
 * a disturbance serves as the baseline that shows each change had an effect. The last test
 * compares PoseReader with ReadPose2D in the same strict way.
 */
#include "engine/physics2d/detail/sync2d.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "physics2d_scene.h"

namespace engine {
namespace {

using testing::AddBox;
using testing::BodyOf;
using testing::BootPhysics2D;
using testing::ContactLog;
using testing::Floating;
using testing::RunFrames;

// A crate resting on a shelf held by a plain parent, a kinematic carrier whose paddle (a child
// collider with an offset) sweeps into the crate, and a floating sled that crosses a trigger zone.
void BuildYard(Engine& e) {
  // The holder has no body, so the shelf under it is a static collider whose world pose depends on
  // a parent that can be moved or turned.
  GameObject& holder = e.CreateObject("Holder");
  AddBox(e, "Shelf", {0, 0}, {8, 0.5f}, std::nullopt, false, &holder);
  // The shelf's top is at 0.25 and the crate's bottom starts at 0.3, so it settles after a drop of
  // 0.05.
  AddBox(e, "Crate", {0.3f, 0.8f}, {1, 1}, Body2DDef{});
  GameObject& carrier = e.CreateObject("Carrier");
  carrier.transform().SetLocalPosition({-2.5f, 0.9f, 0});
  carrier.AddComponent<Body2D>(Body2DDef{.type = BodyType2D::Kinematic});
  carrier.AddComponent<ContactLog>();
  GameObject& paddle = e.CreateObject("Paddle", &carrier);
  paddle.transform().SetLocalPosition({0.5f, 0, 0});
  // With the child's position and the offset, the paddle's right edge starts at -2.5 + 0.5 + 0.2 +
  // 0.2 = -1.6. The crate's left edge is at -0.2, so at 1.5 units per second the two meet after
  // roughly 56 frames, well after the changes are made.
  paddle.AddComponent<BoxCollider2D>(BoxCollider2DDef{.size = {0.4f, 0.6f}, .offset = {0.2f, 0}});
  paddle.AddComponent<ContactLog>();
  AddBox(e, "Zone", {4, 3}, {2, 2}, std::nullopt, true);
  // At 2 units per second the sled enters the zone after about 8 frames and leaves after about 83,
  // so it is inside when the changes at frames 20 and 30 happen.
  AddBox(e, "Sled", {2.5f, 3}, {0.5f, 0.5f}, Floating());
}

const char* const kWatched[] = {"Shelf", "Crate", "Carrier", "Paddle", "Zone", "Sled"};

void Append(std::string& out, const char* format, float v) {
  char text[32];
  // The %a format prints a float exactly, in hexadecimal and with the sign of a zero, so equal
  // texts mean equal values without any tolerance.
  std::snprintf(text, sizeof text, format, v);
  out += text;
}

// Every pose and velocity bit for bit, then every event heard so far with its points and speeds.
std::string Snapshot(Engine& e) {
  std::string out;
  for (const char* name : kWatched) {
    GameObject* o = e.Find(name);
    out += name;
    // Some cases destroy an object; its absence becomes part of the text, so both runs must lose
    // it in the same frame.
    if (!o) {
      out += " gone\n";
      continue;
    }
    const Vec3 p = o->transform().position();
    const Quat q = o->transform().rotation();
    for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) Append(out, " %a", v);
    if (auto* collider = o->GetComponent<BoxCollider2D>()) {
      // Records which body the collider hangs on, as several cases change that by moving it to
      // another parent or by destroying the body.
      Body2D* body = collider->attachedBody();
      out += " on:" + (body ? body->gameObject().name() : std::string("-"));
    }
    if (auto* body = o->GetComponent<Body2D>()) {
      for (float v : {body->velocity().x, body->velocity().y, body->angularVelocity()})
        Append(out, " v%a", v);
    }
    if (auto* log = o->GetComponent<ContactLog>()) {
      // The logs are never cleared, so each snapshot repeats the whole history of the objects that
      // still exist.
      for (const std::string& event : log->events) out += " " + event;
      for (const Collision2D& c : log->collisions) {
        for (Vec2 point : c.contacts) {
          Append(out, " @%a", point.x);
          Append(out, ",%a", point.y);
        }
        Append(out, " rv%a", c.relativeVelocity.x);
        Append(out, ",%a", c.relativeVelocity.y);
      }
    }
    out += '\n';
  }
  return out;
}

BoxCollider2D& ColliderOf(Engine& e, const char* name) {
  return *e.Find(name)->GetComponent<BoxCollider2D>();
}

// One disturbance of the yard. Both functions run between two frames, and a null second one is
// skipped.
struct SyncCase {
  const char* name;
  std::function<void(Engine&)> change;  // after the yard settles
  std::function<void(Engine&)> later;   // a few frames after that, if any
};

// Runs the yard with or without the cached sync; returns the snapshots of every frame.
std::vector<std::string> RunYard(const SyncCase& c, bool cached, bool change = true) {
  Engine e;
  Physics2DSystem& physics = BootPhysics2D(e, BuildYard);
  // Set before the first frame runs, so all 120 frames use the same path.
  physics.cacheSyncs = cached;
  BodyOf(e, "Carrier").SetVelocity({1.5f, 0});
  BodyOf(e, "Sled").SetVelocity({2, 0});
  std::vector<std::string> frames;
  for (int i = 0; i < 120; ++i) {
    // Applied before the frame is run, so snapshot 20 is the first that can show the change.
    if (change && i == 20) c.change(e);
    if (change && i == 30 && c.later) c.later(e);
    e.RunFrame(testing::kFrame);
    frames.push_back(Snapshot(e));
  }
  return frames;
}

TEST(Sync2D, CachedSyncMatchesThePlainPathBitForBit) {
  const SyncCase cases[] = {
      {"nothing changed", [](Engine&) {}, nullptr},
      {"parent of a static collider moved",
       [](Engine& e) {
         e.Find("Holder")->transform().SetPosition({0.5f, -0.2f, 0});
       },
       nullptr},
      {"parent of a static collider turned",
       [](Engine& e) {
         e.Find("Holder")->transform().SetLocalEulerAngles({0, 0, 12});
       },
       [](Engine& e) {
         // Goes back to the starting angle ten frames later, so the cached path also meets a pose
         // it has seen before.
         e.Find("Holder")->transform().SetLocalEulerAngles({0, 0, 0});
       }},
      {"child collider moved within its body",
       [](Engine& e) {
         e.Find("Paddle")->transform().SetLocalPosition({0.5f, 0.5f, 0});
       },
       nullptr},
      {"child collider turned within its body",
       [](Engine& e) {
         e.Find("Paddle")->transform().SetLocalEulerAngles({0, 0, 30});
       },
       nullptr},
      {"collider switched off and on again", [](Engine& e) { ColliderOf(e, "Shelf").SetEnabled(false); },
       [](Engine& e) { ColliderOf(e, "Shelf").SetEnabled(true); }},
      {"collider resized",
       [](Engine& e) {
         ColliderOf(e, "Shelf").SetSize({2, 0.5f});
       },
       nullptr},
      {"body type changed", [](Engine& e) { BodyOf(e, "Carrier").SetType(BodyType2D::Dynamic); },
       [](Engine& e) { BodyOf(e, "Carrier").SetType(BodyType2D::Static); }},
      {"body switched off and on again", [](Engine& e) { BodyOf(e, "Carrier").SetEnabled(false); },
       [](Engine& e) { BodyOf(e, "Carrier").SetEnabled(true); }},
      {"body destroyed under its collider", [](Engine& e) { e.Destroy(BodyOf(e, "Carrier")); }, nullptr},
      {"object destroyed inside a trigger", [](Engine&) {}, [](Engine& e) { e.Destroy(*e.Find("Sled")); }},
      {"collider moved to a parent without a body",
       [](Engine& e) { e.Find("Paddle")->SetParent(e.Find("Holder")); }, nullptr},
      {"collider moved under another body", [](Engine& e) { e.Find("Paddle")->SetParent(e.Find("Sled")); },
       nullptr},
      {"body's object mirrored and turned by code",
       [](Engine& e) {
         e.Find("Crate")->transform().SetLocalScale({-1, 1, 1});
       },
       [](Engine& e) {
         e.Find("Crate")->transform().SetLocalEulerAngles({0, 0, -20});
       }},
      {"body teleported by code during a contact",
       [](Engine& e) {
         // Lifts the crate off the shelf it rests on and sets it down elsewhere above it. The
         // shelf reaches from -4 to 4, so the crate falls onto it again.
         e.Find("Crate")->transform().SetPosition({-2, 2, 0});
       },
       [](Engine& e) {
         e.Find("Crate")->transform().SetLocalEulerAngles({0, 0, 45});
       }},
  };
  // Run with the last argument false, so neither function of the first case is called.
  const std::vector<std::string> unchanged = RunYard(cases[0], true, false);
  for (const SyncCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> plain = RunYard(c, false);
    const std::vector<std::string> cached = RunYard(c, true);
    ASSERT_EQ(plain.size(), cached.size());
    // Stops at the first differing frame, since the frames after it would differ merely as a
    // consequence.
    for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(plain[i], cached[i]) << "frame " << i;
    // Each change shows in what physics did, so the comparison above saw it.
    if (&c != &cases[0]) {
      // The last snapshot is enough, because poses and event histories carry the effect to the
      // end. The first case is left out, as it matches the baseline by design.
      EXPECT_NE(cached.back(), unchanged.back());
    }
  }
}

TEST(Sync2D, PoseReaderTurnsAsReadPose2DDoesForEveryRotationBit) {
  // The same rotation again, a new one, a return to an earlier one, signs of zero, the half turn.
  const Quat rotations[] = {Quat(1, 0, 0, 0),      Quat(1, 0, 0, -0.f),  Quat(1, -0.f, 0, 0),
                            Quat(1, 0, 0, 0),      FromEuler(0, 0, 30),  FromEuler(0, 0, 30),
                            FromEuler(10, 20, 30), FromEuler(0, 0, 180), FromEuler(0, 0, -90),
                            Quat(0, 0, 0, 1),      Quat(-1, 0, 0, -0.f), Quat(1, 0, 0, 0)};
  Engine e;
  BootPhysics2D(e, [](Engine& en) { en.CreateObject("Thing"); });
  Transform& t = e.Find("Thing")->transform();
  // One reader serves all the rotations in turn, so anything it kept from an earlier one would
  // show up as a wrong angle.
  detail::PoseReader reader;
  for (const Quat& q : rotations) {
    t.SetRotation(q);
    t.SetPosition({1.5f, -2, 3});
    const Vec3 fresh = detail::ReadPose2D(t);
    const Vec3 read = reader.Read(t);
    // Compared as text because == on floats treats 0 and -0 as equal, and the signs of zero are
    // part of what is tested.
    std::string a, b;
    for (float v : {fresh.x, fresh.y, fresh.z}) Append(a, " %a", v);
    for (float v : {read.x, read.y, read.z}) Append(b, " %a", v);
    EXPECT_EQ(a, b) << q.w << " " << q.x << " " << q.y << " " << q.z;
  }
}

}  // namespace
}  // namespace engine
