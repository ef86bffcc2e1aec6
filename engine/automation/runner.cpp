/*
 * Plays a parsed script against the engine, one Step per frame. BeforeFrame first advances a
 * pending tap or swipe, then Step executes commands in order until one needs frames to pass: wait
 * and frames count down framesLeft_, while until tests its condition on every call up to a
 * deadline. RunPreamble shares next_ with BeforeFrame, so commands it has run are not run again. A
 * failure or a quit is remembered, and later Steps keep returning it.
 */
#include "engine/automation/runner.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/fsm/state_driver.h"

namespace engine {

using Kind = ScriptCommand::Kind;

namespace {
constexpr float kDefaultUntilTimeout = 10.f;

std::string Describe(const ScriptCommand& c) {
  std::string s;
  // Each word brings its own leading space, so callers append the result directly to the command's
  // name.
  for (auto& w : c.words) s += " " + w;
  return s;
}
}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, Script script, float frameTime)
    : engine_(engine), script_(std::move(script)), frameTime_(frameTime) {}

bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& msg) {
  // A nonempty failure_ is also the flag that stops Step. The false result lets Execute return
  // Fail(...) directly.
  failure_ = script_.path + ":" + std::to_string(c.line) + ": " + msg;
  return false;
}

ScriptRunner::Status ScriptRunner::RunPreamble() {
  return Step(true);
}

ScriptRunner::Status ScriptRunner::BeforeFrame() {
  // Must come before Step: a swipe that Step starts queues its own press, and advancing it
  // afterwards would add its first move in the same frame.
  AdvanceGesture();
  return Step(false);
}

ScriptRunner::Status ScriptRunner::Step(bool preamble) {
  if (!failure_.empty()) return Status::Failed;
  if (quit_) return Status::Quit;
  // Each call stands for one coming frame. For "frames 3" the call that executes it takes one off
  // and the next two calls take the rest here, so the fourth call moves on after exactly three
  // frames.
  if (framesLeft_ > 0) {
    --framesLeft_;
    return Status::Running;
  }
  if (until_) {
    const ScriptCommand& c = *until_;
    std::string current;
    // The condition is tested before the deadline, so one that comes true on the last frame still
    // passes.
    const bool met = c.kind == Kind::UntilScene ? SceneMatches(c.words[0])
                                                : StateMatches(c.words[0], c.words[1], &current);
    if (!met) {
      // The small margin keeps rounding in the clock from adding a frame to the timeout.
      if (engine_.time.RealNow() + 1e-6 >= untilDeadline_) {
        Fail(c,
             "timed out: until " + std::string(c.kind == Kind::UntilScene ? "scene" : "state") + Describe(c) +
                 (c.kind == Kind::UntilScene ? " (scene is " + engine_.scenes.ActiveName() + ")"
                                             : " (state is " + (current.empty() ? "none" : current) + ")"));
        return Status::Failed;
      }
      return Status::Running;
    }
    // Falls through to the loop, so the commands after a met condition run before this same frame.
    until_ = nullptr;
  }
  while (next_ < script_.commands.size()) {
    const ScriptCommand& c = script_.commands[next_];
    const bool advancesTime = c.kind == Kind::Wait || c.kind == Kind::Frames || c.kind == Kind::UntilScene ||
                              c.kind == Kind::UntilState;
    if (preamble && advancesTime) return Status::Running;
    // Only store and autopilot run in the preamble. Returning before next_ moves leaves the
    // stopping command for the first BeforeFrame.
    if (preamble && c.kind != Kind::Store && c.kind != Kind::Autopilot) return Status::Running;
    ++next_;
    if (!Execute(c)) return Status::Failed;
    if (quit_) return Status::Quit;
    if (advancesTime) {
      // A wait that comes to 0 frames skips this and goes straight on to the next command.
      if (framesLeft_ > 0) {
        --framesLeft_;
        return Status::Running;
      }
      // Tests the condition at once, so an until that already holds costs no frame; the nested
      // call then runs the remaining commands.
      if (until_) return Step(false);
    }
  }
  return Status::Finished;
}

bool ScriptRunner::SceneMatches(const std::string& s) const {
  char* end = nullptr;
  const long index = std::strtol(s.c_str(), &end, 10);
  // Only text that is a number to its end counts as an index: "2" is an index, "2b" a name.
  if (end && *end == '\0' && !s.empty()) return engine_.scenes.ActiveIndex() == index;
  return engine_.scenes.ActiveName() == s;
}

bool ScriptRunner::StateMatches(const std::string& object, const std::string& state,
                                std::string* current) const {
  GameObject* o = engine_.Find(object);
  if (!o) return false;
  for (auto& comp : o->components()) {
    auto* b = dynamic_cast<Behaviour*>(comp.get());
    if (!b) continue;
    // One matching driver on any of the object's behaviours is enough. The states of the others
    // are gathered as "name=state" for the failure message.
    for (StateDriverBase* d : b->stateDrivers()) {
      if (d->CurrentName() == state) return true;
      if (current) *current += (current->empty() ? "" : ", ") + d->name() + "=" + d->CurrentName();
    }
  }
  return false;
}

std::optional<Vec2> ScriptRunner::ScreenPointOf(const ScriptCommand& c, const std::string& name) {
  GameObject* o = engine_.Find(name);
  if (!o || !o->activeInHierarchy()) {
    Fail(c, "no active object named \"" + name + "\"");
    return std::nullopt;
  }
  const std::optional<Vec2> p = CurrentPointOf(*o);
  if (!p) {
    Fail(c, "cannot place \"" + name + "\" on screen: no user interface or renderer in this run knows it");
    return std::nullopt;
  }
  // Only where a finger could press: on the display, and not under an overlay that takes touches.
  const float w = static_cast<float>(engine_.screen.DisplayWidth());
  const float h = static_cast<float>(engine_.screen.DisplayHeight());
  // The right and bottom edges are exclusive: on a display 1080 wide, x = 1080 is already off
  // screen.
  if (p->x < 0 || p->y < 0 || p->x >= w || p->y >= h) {
    Fail(c, "\"" + name + "\" is off screen (its centre is at " + std::to_string(std::lround(p->x)) + ", " +
                std::to_string(std::lround(p->y)) + ")");
    return std::nullopt;
  }
  for (auto& s : engine_.systems())
    if (auto cover = s->CoverAt(*p, *o)) {
      Fail(c, "\"" + name + "\" is covered by \"" + *cover + "\", which takes the touches there");
      return std::nullopt;
    }
  return p;
}

std::optional<Vec2> ScriptRunner::CurrentPointOf(const GameObject& object) {
  // The first system that can place the object decides, so the order of the systems matters.
  for (auto& s : engine_.systems())
    if (auto p = s->ScreenPointOf(object)) return p;
  return std::nullopt;
}

void ScriptRunner::FinishTap() {
  if (!tapRelease_) return;
  GameObject* o = tapRelease_->object.get();
  // The object may be gone or inactive since the press; the finger then lifts where it went down.
  const std::optional<Vec2> now = o && o->activeInHierarchy() ? CurrentPointOf(*o) : std::nullopt;
  // The move has to be queued before the release, so that the lift happens at the object's new
  // place.
  if (now && *now != tapRelease_->at) engine_.input.QueueMove(*now);
  engine_.input.QueueRelease();
  tapRelease_.reset();
}

void ScriptRunner::AdvanceGesture() {
  FinishTap();
  if (!gesture_) return;
  Gesture& g = *gesture_;
  // done starts at -1, so the first call presses, the next frames calls move and one more
  // releases. With 2 frames from x = 0 to 100: press at 0, move to 50, move to 100, release.
  ++g.done;
  if (g.done == 0) {
    engine_.input.QueuePress(g.from);
  } else if (g.done <= g.frames) {
    engine_.input.QueueMove(g.from + (g.to - g.from) * (static_cast<float>(g.done) / g.frames));
  } else {
    engine_.input.QueueRelease();
    gesture_.reset();
  }
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
  Input& in = engine_.input;
  // Input commands in a row queue in order: a pending tap lifts before the next one starts.
  switch (c.kind) {
    case Kind::TapAt:
    case Kind::TapName:
    case Kind::PressAt:
    case Kind::PressName:
    case Kind::Move:
    case Kind::Release:
    case Kind::Swipe:
      FinishTap();
      break;
    default:
      break;
  }
  switch (c.kind) {
    case Kind::Store:
      engine_.store.Write(c.words[0], static_cast<int32_t>(c.integer));
      return true;
    case Kind::Wait:
      // Rounded to the nearest frame: 0.5 seconds at 60 frames a second is 30, and less than half
      // a frame is 0.
      framesLeft_ = std::llround(c.numbers[0] / frameTime_);
      return true;
    case Kind::Frames:
      framesLeft_ = c.integer;
      return true;
    case Kind::UntilScene:
    case Kind::UntilState:
      // Points into script_.commands, which must not change while the wait is pending.
      until_ = &c;
      untilDeadline_ = engine_.time.RealNow() + (c.numbers.empty() ? kDefaultUntilTimeout : c.numbers[0]);
      return true;
    case Kind::TapAt:
      // Press and release go into the same frame here, while a tap by name keeps its release for
      // the next AdvanceGesture or the next input command.
      in.QueuePress({c.numbers[0], c.numbers[1]});
      in.QueueRelease();
      return true;
    case Kind::TapName:
    case Kind::PressName: {
      auto p = ScreenPointOf(c, c.words[0]);
      if (!p) return false;
      in.QueuePress(*p);
      if (c.kind == Kind::TapName) tapRelease_ = TapRelease{engine_.Find(c.words[0]), *p};
      return true;
    }
    case Kind::PressAt:
      in.QueuePress({c.numbers[0], c.numbers[1]});
      return true;
    case Kind::Move:
      in.QueueMove({c.numbers[0], c.numbers[1]});
      return true;
    case Kind::Release:
      in.QueueRelease();
      return true;
    case Kind::Swipe: {
      Gesture g;
      g.from = {c.numbers[0], c.numbers[1]};
      g.to = {c.numbers[2], c.numbers[3]};
      // At least one move frame, since AdvanceGesture divides by this count; a swipe of 0 seconds
      // still reaches its end point.
      g.frames = std::max<int64_t>(1, std::llround(c.numbers[4] / frameTime_));
      gesture_ = g;
      AdvanceGesture();  // the press lands in the coming frame
      return true;
    }
    case Kind::AppPause:
    case Kind::AppResume:
      in.QueueAppPause(c.kind == Kind::AppPause);
      return true;
    case Kind::ExpectScene:
      if (SceneMatches(c.words[0])) return true;
      return Fail(c, "expect scene " + c.words[0] + ": the scene is " + engine_.scenes.ActiveName() + " (" +
                         std::to_string(engine_.scenes.ActiveIndex()) + ")");
    case Kind::ExpectStore: {
      const int32_t v = engine_.store.Read(c.words[0]);
      if (v == c.integer) return true;
      return Fail(
          c, "expect store " + c.words[0] + " " + std::to_string(c.integer) + ": found " + std::to_string(v));
    }
    case Kind::ExpectState: {
      std::string current;
      if (StateMatches(c.words[0], c.words[1], &current)) return true;
      return Fail(c, "expect state " + c.words[0] + " " + c.words[1] + ": " +
                         (engine_.Find(c.words[0]) ? "state is " + (current.empty() ? "none" : current)
                                                   : "no object of that name"));
    }
    case Kind::ExpectActive: {
      GameObject* o = engine_.Find(c.words[0]);
      const bool active = o && o->activeInHierarchy();
      // A missing object counts as inactive, so expecting "false" passes for it.
      if (active == (c.words[1] == "true")) return true;
      return Fail(c, "expect active " + c.words[0] + " " + c.words[1] + ": it is " +
                         (o ? (active ? "active" : "inactive") : "missing"));
    }
    case Kind::ExpectText: {
      GameObject* o = engine_.Find(c.words[0]);
      if (!o) return Fail(c, "expect text: no object named \"" + c.words[0] + "\"");
      // The first system that reports a text settles the check, match or not; later ones are not
      // asked.
      for (auto& s : engine_.systems())
        if (auto t = s->TextOf(*o)) {
          if (*t == c.words[1]) return true;
          return Fail(c, "expect text " + c.words[0] + ": found \"" + *t + "\"");
        }
      return Fail(c, "expect text: \"" + c.words[0] + "\" has no text");
    }
    case Kind::Autopilot:
      // Calling an empty std::function would throw, so an unset player becomes a script failure.
      if (!setAutopilot) return Fail(c, "autopilot: this run has no built-in player");
      setAutopilot(c.words[0] == "on");
      return true;
    case Kind::Screenshot: {
      std::string error;
      // Systems are tried until one succeeds. If none does and none filled in error, the message
      // says there is no renderer.
      for (auto& s : engine_.systems())
        if (s->Screenshot(c.words[0], &error)) return true;
      return Fail(c, "screenshot " + c.words[0] + ": " + (error.empty() ? "no renderer in this run" : error));
    }
    case Kind::Quit:
      quit_ = true;
      return true;
  }
  return true;
}

}  // namespace engine
